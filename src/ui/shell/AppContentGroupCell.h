#pragma once

#include "foundation/Executor.h"

#include <QStyledItemDelegate>

#include <memory>

namespace tdl::ui {

// Paints one row of the category sidebar from the row's data
// (AppContentGroupsModel): the dark background and the selection, the icon,
// the name and description while expanded, and on the right either the size
// found or, while the category is searched, a turning spinner whose angle
// comes from the clock. The spacer row paints only the background. No widget
// per row. Main thread.
class AppContentGroupCell final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit AppContentGroupCell(std::shared_ptr<foundation::Clock> clock, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The spinner's angle in degrees at the clock's time (one turn a second).
    double spinnerAngle() const;

    // Colours of the sidebar.
    static constexpr const char* kBackground = "1f2633";
    static constexpr const char* kSelectionEmphasized = "39404f";
    static constexpr const char* kSelection = "383a4b";
    static constexpr const char* kName = "d9dbe0";
    static constexpr const char* kNameSelected = "ffffff";
    static constexpr const char* kSize = "d9dbe0";
    static constexpr const char* kSizeSelected = "fec672";
    static constexpr const char* kDescription = "989a9c";

private:
    std::shared_ptr<foundation::Clock> m_clock;
};

}  // namespace tdl::ui
