#pragma once

#include "ui/shell/settings/SettingsTabController.h"

class QPushButton;
class QRadioButton;

namespace tdl::ui {

// The Advanced tab: whether the duplicate search skips small files (the
// default minimum size) or compares every file, and the reset of every
// setting to its default (silenced warnings included), at once and without
// asking. Main thread.
class AdvancedSettingsViewController final : public SettingsTabController {
    Q_OBJECT
public:
    explicit AdvancedSettingsViewController(QWidget* parent = nullptr);

    void reload() override;
    QRadioButton* skipSmallDuplicatesButton() const { return m_skipSmall; }
    QRadioButton* checkAllFilesButton() const { return m_checkAll; }
    QPushButton* resetButton() const { return m_reset; }

private:
    void changeMinDuplicateFilesSize(QRadioButton* sender);

    QRadioButton* m_skipSmall;
    QRadioButton* m_checkAll;
    QPushButton* m_reset;
};

}  // namespace tdl::ui
