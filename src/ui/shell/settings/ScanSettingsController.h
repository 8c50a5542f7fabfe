#pragma once

#include "model/app/DisplayElement.h"
#include "ui/shell/settings/SettingsTabController.h"

#include <map>
#include <memory>

class QCheckBox;

namespace tdl::ui {

// The Categories tab: one check box per category, in the sidebar's order.
// A click stages the switch in the settings model (applied at the next scan);
// the boxes always show the staged value, else the applied one. The tab is
// the model's categories listener while shown. Main thread.
class ScanSettingsController final : public SettingsTabController {
    Q_OBJECT
public:
    explicit ScanSettingsController(QWidget* parent = nullptr);
    ~ScanSettingsController() override;

    void reload() override;
    QCheckBox* checkBox(model::DisplayElement element) const;

private:
    class Listener;

    std::map<model::DisplayElement, QCheckBox*> m_boxes;
    std::shared_ptr<Listener> m_listener;
};

}  // namespace tdl::ui
