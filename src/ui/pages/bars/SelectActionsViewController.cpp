/*
 * Shows two right-aligned buttons, each running a replaceable closure. Each button's visibility
 * follows its own flag: the setters store the flag and updateButtonsVisibility() applies both. The
 * Qt layout then places whatever is visible, so no geometry is computed here.
 */
#include "ui/pages/bars/SelectActionsViewController.h"

#include "ui/pages/bars/BarLook.h"

#include "ui/views/buttons/kinds/ListSelectAllCustomButton.h"

#include <QHBoxLayout>

namespace tdl::ui {

SelectActionsViewController::SelectActionsViewController(QWidget* parent)
    : QWidget(parent),
      m_autoSelectButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Auto Select"), this)),
      m_deselectAllButton(CustomButton::make<ListSelectAllCustomButton>(QStringLiteral("Deselect All"), this))
{
    setObjectName(QStringLiteral("selectActions"));
    fillWithContentBackground(*this);
    m_autoSelectButton->setObjectName(QStringLiteral("autoSelectButton"));
    m_deselectAllButton->setObjectName(QStringLiteral("deselectAllButton"));
    for (CustomButton* button : {m_autoSelectButton, m_deselectAllButton})
        colourAsLinkButton(*button);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(10);
    // The stretch takes the spare width on the left and keeps the buttons at the right edge.
    layout->addStretch(1);
    layout->addWidget(m_autoSelectButton);
    layout->addWidget(m_deselectAllButton);
    connect(m_autoSelectButton, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a click before a closure is set, or after it
        // was cleared, has to stop here.
        if (m_autoSelectAction)
            m_autoSelectAction();
    });
    connect(m_deselectAllButton, &QAbstractButton::clicked, this, [this] {
        if (m_deselectAllAction)
            m_deselectAllAction();
    });
    // Applies the flags' initial values: Auto Select starts hidden and Deselect All shown.
    updateButtonsVisibility();
}

SelectActionsViewController::~SelectActionsViewController() = default;

void SelectActionsViewController::setEnableAutoSelectionAction(bool enable)
{
    m_enableAutoSelectionAction = enable;
    updateButtonsVisibility();
}

void SelectActionsViewController::setEnableDeselectAllAction(bool enable)
{
    m_enableDeselectAllAction = enable;
    updateButtonsVisibility();
}

void SelectActionsViewController::updateButtonsVisibility()
{
    // setVisible on a widget whose window is not shown yet only records the
    // wish; isHidden() answers it either way.
    m_autoSelectButton->setVisible(m_enableAutoSelectionAction);
    // Hidden widgets take no room in the box layout, so hiding one button needs no further layout
    // work.
    m_deselectAllButton->setVisible(m_enableDeselectAllAction);
}

}  // namespace tdl::ui
