#pragma once

#include "foundation/Executor.h"
#include "model/progress/ScanProgressState.h"
#include "ui/frame/CategoryMainContentPresenter.h"
#include "ui/shell/ScanningStateViewController.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace tdl::ui {

// The scanning screen's presenter: titles the screen by the scan folders and
// shows each progress record. Main thread.
class ScanningStatePresenterImpl final : public CategoryMainContentPresenter {
public:
    ScanningStatePresenterImpl(std::string homeFolder, std::shared_ptr<foundation::Clock> clock);
    ~ScanningStatePresenterImpl() override;

    QWidget* view() const override;
    std::optional<QColor> topBarColor() const override;
    ScanningStateViewController& viewController() const { return *m_vc; }

    // One folder equal to the home folder (as a string) names the home
    // folder; one other folder names it; any other count names the count.
    void setScanFolders(const std::vector<std::string>& folders);
    void updateProgress(const model::ScanProgressInfo& info);
    void resetProgress();

private:
    std::string m_homeFolder;
    QPointer<ScanningStateViewController> m_vc;
};

}  // namespace tdl::ui
