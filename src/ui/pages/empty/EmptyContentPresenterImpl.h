#pragma once

#include "ui/pages/empty/EmptyContentPresenter.h"
#include "ui/pages/empty/EmptyContentViewController.h"

#include <QPointer>

#include <optional>

namespace tdl::ui {

// The empty state. Owns its view. Main thread.
class EmptyContentPresenterImpl final : public EmptyContentPresenter, public EmptyContentViewControllerDelegate {
public:
    EmptyContentPresenterImpl();
    ~EmptyContentPresenterImpl() override;

    // CategoryMainContentPresenter and AtomPresenter: the same view.
    QWidget* view() const override { return m_vc; }
    QWidget* view() override { return m_vc; }
    std::optional<QColor> topBarColor() const override { return std::nullopt; }

    void configureCategoryState(model::DisplayElement element, std::shared_ptr<model::CategoriesScanSettings> settings,
                                bool afterRemoval, bool isEnabled, std::function<void()> rescanAction) override;
    void configureSearch(const std::string& searchText, model::SelectionFilterOption option) override;
    void setTitle(const QString& title) override;
    void configureScanCanceled(model::ScanCanceledReason reason) override;
    // A category the stopped scan found nothing in (yet): says the scan was
    // stopped, not that there is nothing, and offers Rescan.
    void configureScanStopped(model::DisplayElement element, std::function<void()> rescanAction);
    void configureCheckingFolders() override;

    // EmptyContentViewControllerDelegate
    void rescanCurrentCategory(EmptyContentViewController& controller) override;
    void rescanAllCategories(EmptyContentViewController& controller) override;

    EmptyContentViewController& viewController() const { return *m_vc; }
    std::optional<model::DisplayElement> element() const { return m_element; }

private:
    QPointer<EmptyContentViewController> m_vc;
    std::optional<model::DisplayElement> m_element;
    std::shared_ptr<model::CategoriesScanSettings> m_settingsModel;
    std::function<void()> m_rescanAction;
    bool m_stopped = false;
};

}  // namespace tdl::ui
