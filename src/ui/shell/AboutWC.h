#pragma once

#include <QDialog>

class QLabel;

namespace tdl::ui {

// The About window: the application's icon, name, version line, the system
// it runs on and the copyright line. Made once and reused; closing only hides
// it. Main thread.
class AboutWC final : public QDialog {
    Q_OBJECT
public:
    explicit AboutWC(QWidget* parent = nullptr);

    // Shows the window and brings it to the front.
    void showWindow();

    QLabel* nameLabel() const { return m_name; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* systemLabel() const { return m_system; }

    // "Version 2.1 (105)".
    static QString versionDescription(const QString& version);

private:
    QLabel* m_name;
    QLabel* m_version;
    QLabel* m_system;
};

}  // namespace tdl::ui
