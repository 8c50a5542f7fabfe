#pragma once

#include "model/app/DisplayElement.h"
#include "ui/frame/CategoryPage.h"
#include "ui/pages/CategoryPageEnvironment.h"
#include "ui/pages/FileListWithPreviewPresenterImpl.h"
#include "ui/views/lists/MoveResponderProtocol.h"

#include <memory>

namespace tdl::ui {

class PageModelGateway;

// The coordinator's handle on the page of a category of single files: it
// passes every call on to the page, disables the two section items of the
// menu, and hands focus moves that leave the page to its delegate (the
// coordinator, held weakly). Main thread.
class DefaultCategoryWithPreviewPresenterImpl final : public CategoryPage, public MoveResponderProtocol {
public:
    DefaultCategoryWithPreviewPresenterImpl(CategoryPageEnvironment environment, model::DisplayElement element);
    ~DefaultCategoryWithPreviewPresenterImpl() override;

    QWidget* view() const override { return m_fileListWithBottomBarPresenter->view(); }
    void didNavigate() override { m_fileListWithBottomBarPresenter->didNavigate(); }
    QWidget* topLeftView() const override;
    std::optional<QColor> topBarColor() const override { return std::nullopt; }
    void configure(std::function<void(bool hasContent)> completion) override;

    void moveFocus(ResponderAction action) override { m_fileListWithBottomBarPresenter->moveFocus(action); }
    void performMenuAction(MainMenuActionType action) override;
    bool canPerformMenuAction(MainMenuActionType action) const override;

    void setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter> layout) override
    {
        m_fileListWithBottomBarPresenter->setLayoutPresenter(std::move(layout));
    }
    void moveResponder(ResponderAction action, AtomPresenter& from) override;

    model::DisplayElement element() const { return m_element; }
    FileListWithPreviewPresenterImpl& page() const { return *m_fileListWithBottomBarPresenter; }

private:
    std::shared_ptr<FileListWithPreviewPresenterImpl> m_fileListWithBottomBarPresenter;
    CategoryPageEnvironment m_environment;
    model::DisplayElement m_element;
};

}  // namespace tdl::ui
