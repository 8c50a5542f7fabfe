/*
 * Stacks the toolbar, the tab area and the hint, and turns the toolbar's tab numbers into
 * SettingsTab values. A choice goes from the toolbar to the ToolbarListener, which checks the tag
 * and calls the stored callback. The numbers fit because the toolbar items are added in the order
 * of allSettingsTabs, where each position equals the enum value.
 */
#include "ui/shell/settings/SettingsViewController.h"

#include "ui/views/colors/Palette.h"
#include "ui/views/toolbar/ToolbarView.h"
#include "ui/views/toolbar/ToolbarViewDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tdl::ui {

class SettingsViewController::ToolbarListener final : public ToolbarViewDelegate {
public:
    explicit ToolbarListener(SettingsViewController* owner) : m_owner(owner) {}
    void didSelectTab(ToolbarView&, int tag) override
    {
        // With four tabs, tags 0 to 3 pass; -1 or 4 is dropped before the cast.
        if (!m_owner || tag < 0 || tag >= static_cast<int>(allSettingsTabs.size()))
            return;
        // Still empty while the constructor fills the toolbar, so the first selection ends here.
        if (m_owner->m_onSelectTab)
            m_owner->m_onSelectTab(static_cast<SettingsTab>(tag));
    }

private:
    QPointer<SettingsViewController> m_owner;
};

SettingsViewController::SettingsViewController(QWidget* parent)
    : QWidget(parent), m_toolbar(new ToolbarView), m_container(new QWidget), m_hint(new QLabel),
      m_toolbarListener(std::make_shared<ToolbarListener>(this))
{
    setObjectName(QStringLiteral("settingsView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    m_container->setObjectName(QStringLiteral("settingsTabArea"));
    // Only this area has a stretch factor, so spare height goes to it.
    layout->addWidget(m_container, 1);
    m_hint->setObjectName(QStringLiteral("applyHintLabel"));
    m_hint->setText(QStringLiteral("Changes apply to the next scan."));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setContentsMargins(0, 6, 0, 10);
    QPalette hintColors = m_hint->palette();
    hintColors.setColor(QPalette::WindowText, Palette::hex(QStringLiteral("5e789a")));
    m_hint->setPalette(hintColors);
    // Keeps its room while hidden, so the tab above does not jump.
    QSizePolicy keep = m_hint->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_hint->setSizePolicy(keep);
    m_hint->hide();
    layout->addWidget(m_hint);

    std::vector<ToolbarItem> items;
    for (SettingsTab tab : allSettingsTabs)
        items.push_back({settingsTabIconName(tab), settingsTabTitle(tab)});
    m_toolbar->setDelegate(m_toolbarListener);
    // Selects the first tab; nobody listens yet.
    m_toolbar->setItems(std::move(items));
}

SettingsViewController::~SettingsViewController() = default;

void SettingsViewController::selectTab(SettingsTab tab)
{
    m_toolbar->selectTab(static_cast<std::size_t>(tab));
}

}  // namespace tdl::ui
