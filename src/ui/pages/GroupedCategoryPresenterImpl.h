#pragma once

#include "model/app/DisplayElement.h"
#include "ui/frame/CategoryPage.h"
#include "ui/pages/CategoryPageEnvironment.h"
#include "ui/pages/GroupListWithFileListPresenterImpl.h"
#include "ui/views/lists/MoveResponderProtocol.h"

#include <memory>

namespace tdl::ui {

// The coordinator's handle on the page of a category whose files come in
// groups (duplicate files, same-name files, photo series; the category picks
// the page's tables): it passes every call on to the page and hands focus
// moves that leave the page to its delegate (the coordinator, held weakly),
// always as a move back. Main thread.
class GroupedCategoryPresenterImpl final : public CategoryPage, public MoveResponderProtocol {
public:
    GroupedCategoryPresenterImpl(CategoryPageEnvironment environment, model::DisplayElement element);
    ~GroupedCategoryPresenterImpl() override;

    QWidget* view() const override { return m_groupListPresenter->view(); }
    void didNavigate() override { m_groupListPresenter->didNavigate(); }
    QWidget* topLeftView() const override;
    std::optional<QColor> topBarColor() const override { return std::nullopt; }
    void configure(std::function<void(bool hasContent)> completion) override;

    void moveFocus(ResponderAction action) override { m_groupListPresenter->moveFocus(action); }
    void performMenuAction(MainMenuActionType action) override { m_groupListPresenter->performMenuAction(action); }
    bool canPerformMenuAction(MainMenuActionType action) const override
    {
        return m_groupListPresenter->canPerformMenuAction(action);
    }
    void setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter> layout) override
    {
        m_groupListPresenter->setLayoutPresenter(std::move(layout));
    }
    void moveResponder(ResponderAction action, AtomPresenter& from) override;

    model::DisplayElement element() const { return m_element; }
    GroupListWithFileListPresenterImpl& page() const { return *m_groupListPresenter; }

private:
    std::shared_ptr<GroupListWithFileListPresenterImpl> m_groupListPresenter;
    CategoryPageEnvironment m_environment;
    model::DisplayElement m_element;
};

}  // namespace tdl::ui
