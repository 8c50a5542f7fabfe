#include "assembly/AppModelFactory.h"

#include "categories/flat/RemoveScreenshotsModel.h"
#include "foundation/MemoryUserDefaults.h"
#include "foundation/SerialQueue.h"
#include "model/requests/AppModelRequests.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "support/FakeMimeTypeService.h"
#include "support/FixedUserFolders.h"
#include "support/SimpleTextService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>

namespace {

using namespace tdl;
using namespace std::chrono_literals;
using model::ScanProgressState;

// Records the states of a scan and waits for its end.
class Requester final : public model::ScanProcessDelegate {
public:
    void scanProgressDidChange(const ScanProgressState& state) override
    {
        std::lock_guard lock(m_mutex);
        m_states.push_back(state);
        if (state.kind() == ScanProgressState::Case::finished || state.kind() == ScanProgressState::Case::canceled)
            m_ended.notify_all();
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>& folders) override
    {
        std::lock_guard lock(m_mutex);
        m_folders = folders;
    }
    void askToSkipFolder(model::PathNoAccessType, const std::string&, std::function<void(bool)> completion) override
    {
        completion(false);
    }
    void scanCannotStart(model::ScanCanceledReason, std::function<void()> completion) override { completion(); }

    std::optional<ScanProgressState> waitForEnd()
    {
        std::unique_lock lock(m_mutex);
        const bool ended = m_ended.wait_for(lock, 60s, [&] {
            return !m_states.empty() &&
                (m_states.back().kind() == ScanProgressState::Case::finished ||
                 m_states.back().kind() == ScanProgressState::Case::canceled);
        });
        return ended ? std::optional(m_states.back()) : std::nullopt;
    }
    std::vector<std::string> folders()
    {
        std::lock_guard lock(m_mutex);
        return m_folders;
    }
    std::vector<ScanProgressState> states()
    {
        std::lock_guard lock(m_mutex);
        return m_states;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::vector<ScanProgressState> m_states;
    std::vector<std::string> m_folders;
};

// The model's queue is the only place its roots may be read.
std::vector<filetree::FileSystemItemPtr> rootsOf(model::AppModelImpl& model)
{
    struct Read final : model::CustomAppModelRequest {
        explicit Read(PerformBlock block) : CustomAppModelRequest(std::move(block)) {}
    };
    std::promise<std::vector<filetree::FileSystemItemPtr>> roots;
    model.perform(std::make_shared<Read>([&](model::AppModelImpl& m) { roots.set_value(m.rootItems()); }));
    return roots.get_future().get();
}

TEST(AppModelFactoryThreadTest, ARescanThroughTheWholeModelScansTheFolderAndFinishes)
{
    testsupport::TempDir temp;
    // The Linux services but for the text service and the user folders (Qt).
    const auto services = platform::makeLinuxPlatformServices(
        std::make_shared<const testsupport::SimpleTextService>(),
        std::make_shared<const testsupport::FakeMimeTypeService>(), testsupport::FixedUserFolders(temp.folder("home")),
        std::make_shared<foundation::MemoryUserDefaults>());
    foundation::UserDefaults::setStandard(services.userDefaults);

    const std::string folder = temp.folder("home-like");
    temp.fileWithContent("home-like/a/report.txt", std::string(40000, 'x'));
    temp.fileWithContent("home-like/b/report copy.txt", std::string(40000, 'x'));
    temp.file("home-like/b/.hidden", 10);
    temp.file("home-like/c/d/e/deep.bin", 123456);
    temp.fifo("home-like/pipe");

    auto mainQueue = std::make_shared<foundation::SerialQueue>("test.main");
    assembly::AppModelFactory factory({services, mainQueue, nullptr, nullptr});
    auto access = factory.makeAccessController();
    auto model = factory.makeAppModel(access);
    auto settings = model->settings();
    for (const auto& path : settings->scanDirectoriesPaths())
        settings->removeScanPath(path);
    settings->addScanPath(folder + "/");  // the trailing slash is dropped
    // The screenshots step reports to the scan's progress.
    const auto screenshots = std::dynamic_pointer_cast<categories::RemoveScreenshotsModel>(
        model->subModel(model::DisplayElement::screenshots));
    ASSERT_TRUE(screenshots);
    EXPECT_EQ(screenshots->listener(), model->scanProgress());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto requester = std::make_shared<Requester>();
        model->perform(std::make_shared<model::RescanRequest>(requester));
        const auto end = requester->waitForEnd();
        ASSERT_TRUE(end) << "the scan never ended";
        EXPECT_EQ(*end, ScanProgressState::finished());
        EXPECT_EQ(requester->folders(), std::vector<std::string>{folder});

        const auto roots = rootsOf(*model);
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->path(), folder);
        EXPECT_EQ(roots[0]->logicalSize(), 40000 + 40000 + 10 + 123456);  // the FIFO gives no node
        // Progress never went backwards on the way.
        float last = 0;
        for (const auto& state : requester->states()) {
            if (const auto* info = state.progressInfo(); info && state.kind() == ScanProgressState::Case::inProgress) {
                EXPECT_GE(info->totalProgress, last);
                last = info->totalProgress;
            }
        }
    }
    model.reset();
    foundation::UserDefaults::setStandard(nullptr);
}

}  // namespace
