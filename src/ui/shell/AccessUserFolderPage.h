#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QVariantAnimation;

namespace tdl::ui {

class LinkTextView;
class ConfirmAccessToHomeFolderButton;
class ColoredAlert;

// The grant-access screen: why the home folder is needed, a clickable panel
// and a Confirm button (with a bouncing arrow) that open the grant panel, and
// a drop target for the home folder. A drag is accepted only when every
// dragged item is exactly the home folder; only an accepted drop counts, and
// of it only existing folders (not links to them). Main thread.
class AccessUserFolderPage final : public QWidget {
    Q_OBJECT
public:
    explicit AccessUserFolderPage(std::string homeFolder, QWidget* parent = nullptr);

    // Opens the grant panel; nothing without a window.
    std::function<void()> onOpenPanel;
    // The home folder was dropped: store its grant, then report.
    std::function<void()> onHomeFolderDropped;
    // Shows the wrong-folder alert; answers whether its default button was chosen.
    std::function<void(std::function<void(bool ok)>)> onWrongFolderAlert;

    // A folder handed over by a drop.
    void folderAdded(const std::string& path);
    // Whether a drag of these paths is accepted.
    bool acceptsDraggedPaths(const std::vector<std::string>& paths) const;

    ConfirmAccessToHomeFolderButton& confirmButton() const { return *m_confirmButton; }
    QWidget& confirmPanel() const { return *m_panel; }
    QString titleText() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPanel();

    std::string m_homeFolder;
    LinkTextView* m_title;
    QWidget* m_panel;
    LinkTextView* m_explanation;
    QLabel* m_confirmLabel;
    QLabel* m_arrow;
    ConfirmAccessToHomeFolderButton* m_confirmButton;
    QVariantAnimation* m_bounce;
};

}  // namespace tdl::ui
