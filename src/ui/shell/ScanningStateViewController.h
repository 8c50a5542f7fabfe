#pragma once

#include "foundation/Executor.h"

#include <QWidget>

#include <memory>
#include <string>
#include <variant>

class QLabel;

namespace tdl::ui {

class CustomView;

// What the scanning screen's title names: one folder that is not the home
// folder, several folders, or the home folder.
struct ScanningStateTitle {
    struct CustomFolder {
        std::string path;
    };
    struct MultipleFolders {
        int count = 0;
    };
    struct HomeFolder {};
    std::variant<CustomFolder, MultipleFolders, HomeFolder> value;
};

// The scanning screen: the title, a large percentage (never 100%), the busy
// indicator, the current step and its description. The indicator turns while
// the screen is shown. Outside text is shown as plain text. Main thread.
class ScanningStateViewController final : public QWidget {
    Q_OBJECT
public:
    explicit ScanningStateViewController(std::shared_ptr<foundation::Clock> clock, QWidget* parent = nullptr);

    void showTitle(const ScanningStateTitle& title);
    // Shows min(floor(fraction x 100), 99) percent.
    void showPercent(float fraction);
    void setInfo(const QString& step, const QString& description);

    QLabel& titleLabel() const { return *m_titleLabel; }
    QLabel& scanProgressLabel() const { return *m_scanProgressLabel; }
    QLabel& infoLabel() const { return *m_infoLabel; }
    QLabel& waitLabel() const { return *m_waitLabel; }
    CustomView& progressView() const { return *m_progressView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_titleLabel;
    QLabel* m_scanProgressLabel;
    QLabel* m_infoLabel;
    QLabel* m_waitLabel;
    CustomView* m_progressView;
};

}  // namespace tdl::ui
