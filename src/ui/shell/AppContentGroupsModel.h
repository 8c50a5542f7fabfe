#pragma once

#include "model/requests/AppModelRequests.h"
#include "model/requests/SidebarDisplayInfo.h"
#include "ui/shell/AppCategoryGroupType.h"

#include <QAbstractListModel>

#include <memory>

#include <optional>
#include <vector>

namespace tdl::ui {

// The nine rows of the category sidebar with each category's last known
// figures (size, scanning flag). The display items last handed over are kept
// and listened to, so a figure follows its category between two hand-overs
// (a removal shrinks a category without a new scan). Figures change in place:
// a row whose figures changed gets dataChanged, nothing is reset. Main
// thread, where the display items report their changes.
// One category's figures as the sidebar last drew them.
struct SidebarFigures {
    std::int64_t size = 0;  // bytes
    bool isScanning = false;
    bool isScanningEnable = false;
    bool operator==(const SidebarFigures&) const = default;
};

class AppContentGroupsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        SubtitleRole = Qt::UserRole + 1,
        SizeRole,      // qint64 bytes; 0 for rows without a category
        SizeTextRole,  // empty below 1 byte
        ScanningRole,  // bool
        IconNameRole,
        IconTopOffsetRole,
        IsCategoryRole,  // a category or More Apps row, the rows that can be chosen
        ExpandedRole,
        IsMoreAppsRole,
    };

    explicit AppContentGroupsModel(QObject* parent = nullptr);
    ~AppContentGroupsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const AppCategoryGroupType& typeAt(int row) const { return AppCategoryGroupType::allRows().at(row); }
    std::optional<int> rowOf(const AppCategoryGroupType& type) const;
    std::optional<SidebarFigures> info(const AppCategoryGroupType& type) const;
    // True once figures arrived; until then the categories show neither size nor spinner.
    bool hasInfos() const { return m_hasInfos; }

    void setInfos(const model::GetAppTabsRequest::Tabs& tabs);
    bool isExpanded() const { return m_isExpanded; }
    // Every row is told, also for the value it had (tool tips and titles depend on it).
    void setExpanded(bool expanded);
    // After a stopped scan the figures are lower bounds: a size reads
    // "≥ 1.2 GB" and every category row's tool tip says why.
    void setFiguresIncomplete(bool incomplete);
    bool areFiguresIncomplete() const { return m_figuresIncomplete; }

    static constexpr int kSpacerHeight = 40;
    static constexpr int kRowHeight = 50;

private:
    class Relay;
    // Reads every row's figures from the kept display items.
    void updateFigures();

    model::GetAppTabsRequest::Tabs m_tabs;
    std::shared_ptr<Relay> m_relay;
    std::vector<std::optional<SidebarFigures>> m_infos;
    bool m_isExpanded = true;
    bool m_figuresIncomplete = false;
    bool m_hasInfos = false;
};

}  // namespace tdl::ui
