/*
 * Builds a tab of two radio buttons and a reset button, and keeps it in step with the settings
 * model. A click on a radio button writes one of two minimum sizes to the model, then reload reads
 * the value back, so the buttons show what the model holds rather than what was clicked. The reset
 * button calls the model and leaves the refresh to the reset listener in SettingsPresenterImpl.
 * Without a model nothing is written or read.
 */
#include "ui/shell/settings/AdvancedSettingsViewController.h"

#include "model/app/SizeLimits.h"
#include "ui/views/buttons/BlackRadioButton.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tdl::ui {

AdvancedSettingsViewController::AdvancedSettingsViewController(QWidget* parent)
    : SettingsTabController(parent),
      m_skipSmall(new BlackRadioButton(QStringLiteral("Skip small files (under 34 KB)"))),
      m_checkAll(new BlackRadioButton(QStringLiteral("Check all files"))),
      m_reset(new QPushButton(QStringLiteral("Reset to Defaults")))
{
    setObjectName(QStringLiteral("advancedTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);

    auto* duplicates = new QGroupBox(QStringLiteral("Duplicate Files"));
    auto* options = new QVBoxLayout(duplicates);
    m_skipSmall->setObjectName(QStringLiteral("skipSmallDuplicatesButton"));
    m_checkAll->setObjectName(QStringLiteral("checkAllFilesButton"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_skipSmall);
    group->addButton(m_checkAll);
    options->addWidget(m_skipSmall);
    options->addWidget(m_checkAll);
    auto* note = new QLabel(QStringLiteral("Comparing every small file makes the scan slower."));
    note->setWordWrap(true);
    options->addWidget(note);
    layout->addWidget(duplicates);

    auto* resetBox = new QGroupBox(QStringLiteral("Reset"));
    auto* resetLayout = new QVBoxLayout(resetBox);
    auto* resetNote = new QLabel(QStringLiteral("Restores the folders, categories and options above, and shows "
                                                "again the warnings you chose not to see."));
    resetNote->setWordWrap(true);
    resetLayout->addWidget(resetNote);
    m_reset->setObjectName(QStringLiteral("resetSettingsButton"));
    resetLayout->addWidget(m_reset, 0, Qt::AlignLeft);
    layout->addWidget(resetBox);
    layout->addStretch(1);

    // clicked comes from the user's click and not from setChecked, so reload can set the buttons
    // without writing to the model again.
    connect(m_skipSmall, &QRadioButton::clicked, this, [this] { changeMinDuplicateFilesSize(m_skipSmall); });
    connect(m_checkAll, &QRadioButton::clicked, this, [this] { changeMinDuplicateFilesSize(m_checkAll); });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (settings())
            settings()->resetToDefaults();
    });
}

void AdvancedSettingsViewController::reload()
{
    if (!settings())
        return;
    // A stored size other than the no-limit value, not just the default, shows as skipping small
    // files.
    const bool all = settings()->minDuplicateFilesSize() == model::minDuplicateSizeNoLimit;
    // An exclusive group refuses to uncheck its checked button, so with no limit set this line may
    // do nothing; checking m_checkAll next then unchecks m_skipSmall.
    m_skipSmall->setChecked(!all);
    m_checkAll->setChecked(all);
}

void AdvancedSettingsViewController::changeMinDuplicateFilesSize(QRadioButton* sender)
{
    if (settings())
        settings()->setMinDuplicateFilesSize(sender == m_checkAll ? model::minDuplicateSizeNoLimit
                                                                  : model::minDuplicateSizeDefault);
    reload();
}

}  // namespace tdl::ui
