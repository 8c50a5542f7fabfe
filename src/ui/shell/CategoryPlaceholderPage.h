#pragma once

#include "foundation/Executor.h"
#include "model/app/DisplayElement.h"
#include "ui/frame/CategoryPage.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace tdl::ui {

class ShellModelGateway;

// The page of a category until its real page exists, and the plain empty
// states: the category's title and one line of text. Configured for a
// category, it reads the category's figures from the model and says how much
// was found, or that nothing was. Main thread.
class CategoryPlaceholderPage final : public CategoryPage {
public:
    // A fixed title and message.
    CategoryPlaceholderPage(QString title, QString message);
    // A category's page: the figures are read when configured.
    CategoryPlaceholderPage(model::DisplayElement element, std::shared_ptr<ShellModelGateway> model,
                            std::shared_ptr<foundation::SerialExecutor> mainQueue);
    ~CategoryPlaceholderPage() override;

    QWidget* view() const override { return m_view; }
    std::optional<QColor> topBarColor() const override;
    void configure(std::function<void(bool hasContent)> completion) override;

    void moveFocus(ResponderAction) override {}
    void performMenuAction(MainMenuActionType) override {}
    bool canPerformMenuAction(MainMenuActionType) const override { return false; }
    // Fills no shared frame: its table row names CategoryPageLayout::own.
    void setLayoutPresenter(std::shared_ptr<LayoutForGroupListPresenter>) override {}

    QString titleText() const;
    QString messageText() const;
    std::optional<model::DisplayElement> element() const { return m_element; }

private:
    void build(const QString& title, const QString& message);

    std::optional<model::DisplayElement> m_element;
    std::shared_ptr<ShellModelGateway> m_model;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    QPointer<QWidget> m_view;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tdl::ui
