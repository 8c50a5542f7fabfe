#pragma once

#include "foundation/Executor.h"
#include "model/app/AppModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::ui {

// The shell's scan delegate as the model sees it. Told on the model queue (and
// the progress model's listener queue), it tells the shell's delegate on the
// main queue, in the order it was told. The delegate is held weakly; a
// question that arrives after it has gone gets the refusal, so the model is
// never left waiting.
class MainThreadScanDelegate final : public model::ScanProcessDelegate {
public:
    MainThreadScanDelegate(std::weak_ptr<model::ScanProcessDelegate> delegate,
                           std::shared_ptr<foundation::Executor> mainQueue);

    // Whether this relays to `delegate` (still alive).
    bool relays(const model::ScanProcessDelegate* delegate) const;

    void scanProgressDidChange(const model::ScanProgressState& state) override;
    void scanWillStart(model::AppModel& model, const std::vector<std::string>& folders) override;
    void askToSkipFolder(model::PathNoAccessType type, const std::string& path,
                         std::function<void(bool skip)> completion) override;
    bool askToSkipFolders(const std::vector<model::PathNoAccessItem>& items,
                          std::function<void(bool skip)> completion) override;
    void scanCannotStart(model::ScanCanceledReason reason, std::function<void()> completion) override;

private:
    void onMain(std::function<void(model::ScanProcessDelegate&)> tell, std::function<void()> whenGone = {});

    const std::weak_ptr<model::ScanProcessDelegate> m_delegate;
    const std::shared_ptr<foundation::Executor> m_mainQueue;
};

}  // namespace tdl::ui
