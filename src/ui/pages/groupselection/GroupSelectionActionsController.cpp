#include "ui/pages/groupselection/GroupSelectionActionsController.h"

#include "ui/pages/bars/BarLook.h"
#include "ui/views/buttons/ButtonTitleColors.h"
#include "ui/views/buttons/kinds/ListSelectAllCustomButton.h"
#include "ui/views/colors/Palette.h"

#include <QHBoxLayout>

namespace tdl::ui {

// The strategy's listener: forwards to the controller that owns it, which
// outlives it (the controller deletes it in its destructor).
class GroupSelectionActionsController::Listener final : public GroupMultiselectionStrategyListener {
public:
    explicit Listener(GroupSelectionActionsController& owner) : m_owner(owner) {}
    void strategyActionDidFinish(GroupMultiselectionStrategy& strategy) override
    {
        m_owner.strategyActionDidFinish(strategy);
    }

private:
    GroupSelectionActionsController& m_owner;
};

namespace {

void styleTitle(CustomButton& button)
{
    setTitleColors(button, Palette::hex(QStringLiteral("424242")), Palette::hex(QStringLiteral("313131")));
}

}  // namespace

GroupSelectionActionsController::GroupSelectionActionsController(QWidget* parent)
    : QWidget(parent),
      m_autoSelectButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Auto Select"), this)),
      m_deselectButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Deselect"), this)),
      m_listener(std::make_shared<Listener>(*this))
{
    setObjectName(QStringLiteral("groupSelectionActions"));
    fillWithContentBackground(*this);
    m_autoSelectButton->setObjectName(QStringLiteral("groupApplyButton"));
    m_deselectButton->setObjectName(QStringLiteral("groupDeselectButton"));
    styleTitle(*m_deselectButton);
    styleApplyButton();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(14);
    layout->addStretch(1);
    layout->addWidget(m_autoSelectButton);
    layout->addWidget(m_deselectButton);
    setTabOrder(m_autoSelectButton, m_deselectButton);
    connect(m_autoSelectButton, &QAbstractButton::clicked, this,
            [this] { press(*m_autoSelectButton, &GroupMultiselectionStrategy::applyToGroup); });
    connect(m_deselectButton, &QAbstractButton::clicked, this,
            [this] { press(*m_deselectButton, &GroupMultiselectionStrategy::deselectGroup); });
}

GroupSelectionActionsController::~GroupSelectionActionsController() = default;

std::weak_ptr<GroupMultiselectionStrategyListener> GroupSelectionActionsController::listenerHandle() const
{
    return m_listener;
}

void GroupSelectionActionsController::setSelectionStrategy(std::shared_ptr<GroupMultiselectionStrategy> strategy)
{
    m_selectionStrategy = std::move(strategy);
    if (!m_selectionStrategy)
        return;
    m_autoSelectButton->setTitle(m_selectionStrategy->applyButtonName());
    styleApplyButton();
}

void GroupSelectionActionsController::updateButtons()
{
    if (!m_selectionStrategy)
        return;
    m_autoSelectButton->setEnabled(m_selectionStrategy->canApplyToGroup());
    m_deselectButton->setEnabled(m_selectionStrategy->canDeselectGroup());
    // The keyboard user gets the button back once it may be used again.
    if (m_focusAfterRequest && hasFocus() && m_focusAfterRequest->isEnabled())
        m_focusAfterRequest->setFocus(Qt::OtherFocusReason);
    if (!hasFocus())
        m_focusAfterRequest = nullptr;
}

void GroupSelectionActionsController::strategyActionDidFinish(GroupMultiselectionStrategy& strategy)
{
    if (&strategy == m_selectionStrategy.get())
        updateButtons();
}

void GroupSelectionActionsController::press(CustomButton& button, void (GroupMultiselectionStrategy::*request)())
{
    if (!m_selectionStrategy)
        return;
    // Disabled until the request reports back, so a second click cannot send
    // a second request meanwhile. The strategy is kept alive through the
    // call: the delegate may replace it.
    const auto strategy = m_selectionStrategy;
    disableWhileRequestRuns(button);
    ((*strategy).*request)();
}

void GroupSelectionActionsController::disableWhileRequestRuns(CustomButton& button)
{
    // Disabling the focused button would hand the focus on to the next one
    // (Deselect after Auto Select: a second Space would undo the first), so
    // the panel holds the focus meanwhile.
    if (button.hasFocus()) {
        m_focusAfterRequest = &button;
        setFocus(Qt::OtherFocusReason);
    }
    button.setEnabled(false);
}

void GroupSelectionActionsController::styleApplyButton()
{
    styleTitle(*m_autoSelectButton);
}

}  // namespace tdl::ui
