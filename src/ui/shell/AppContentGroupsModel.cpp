/*
 * Serves the sidebar's fixed rows to a view and keeps one slot of figures per row. setInfos()
 * takes over a set of display items and registers a relay with them; from then on both a new set
 * and a change reported by an item end in updateFigures(), which compares each category with its
 * slot and signals only the rows that differ. The expanded and incomplete flags change how data()
 * words the rows, so they signal the whole list.
 */
#include "ui/shell/AppContentGroupsModel.h"

#include "foundation/FileSize.h"

#include <QSize>

namespace tdl::ui {

// The model's registration with the display items, which hold their
// listeners weakly; the model clears `owner` before it goes.
class AppContentGroupsModel::Relay final : public model::SubModelBaseDisplayInfoListener {
public:
    explicit Relay(AppContentGroupsModel* model) : owner(model) {}
    void subModelInfoChanged(model::SubModelBaseDisplayInfo&) override
    {
        if (owner)
            owner->updateFigures();
    }
    AppContentGroupsModel* owner;
};

// One empty slot per row, in the order of allRows(), so a row number indexes both.
AppContentGroupsModel::AppContentGroupsModel(QObject* parent)
    : QAbstractListModel(parent), m_relay(std::make_shared<Relay>(this)),
      m_infos(AppCategoryGroupType::allRows().size())
{}

AppContentGroupsModel::~AppContentGroupsModel()
{
    // Cleared before unregistering, so a relay that is still held elsewhere can no longer call
    // into the model being destroyed.
    m_relay->owner = nullptr;
    for (const auto& [element, item] : m_tabs)
        if (item)
            item->listeners().remove(m_relay.get());
}

int AppContentGroupsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent answers 0.
    return parent.isValid() ? 0 : static_cast<int>(AppCategoryGroupType::allRows().size());
}

std::optional<int> AppContentGroupsModel::rowOf(const AppCategoryGroupType& type) const
{
    const auto& rows = AppCategoryGroupType::allRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == type)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<SidebarFigures> AppContentGroupsModel::info(const AppCategoryGroupType& type) const
{
    const auto row = rowOf(type);
    // Empty for a type that is not in the list, and equally for a row that has no figures.
    return row ? m_infos[static_cast<std::size_t>(*row)] : std::nullopt;
}

QVariant AppContentGroupsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AppCategoryGroupType& type = typeAt(index.row());
    const auto& info = m_infos[static_cast<std::size_t>(index.row())];
    const bool choosable =
        type.kind() == AppCategoryGroupType::Case::elementType || type.kind() == AppCategoryGroupType::Case::moreApps;
    switch (role) {
    case Qt::DisplayRole: return type.shortTitle(m_isExpanded);
    case Qt::AccessibleTextRole: return type.title();
    case Qt::ToolTipRole: {
        // Expanded rows already show their subtitle, so the descriptive tip appears only while
        // collapsed. The note on a stopped scan is added in both states, on a new line if there is
        // a tip before it.
        QString tip = !m_isExpanded && choosable ? type.toolTip() : QString();
        if (m_figuresIncomplete && choosable && type.kind() != AppCategoryGroupType::Case::moreApps)
            tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
                QStringLiteral("The scan was stopped: this figure may be incomplete.");
        return tip;
    }
    case Qt::SizeHintRole:
        return QSize(0, type.kind() == AppCategoryGroupType::Case::topOffset ? kSpacerHeight : kRowHeight);
    case SubtitleRole: return type.subtitle();
    case SizeRole: return QVariant::fromValue<qint64>(info ? info->size : 0);
    case SizeTextRole: {
        const std::int64_t size = info ? info->size : 0;
        // Zero gives no text at all, so an empty category shows no figure, and no "≥" either.
        if (size < 1)
            return QString();
        const QString text = QString::fromStdString(foundation::FileSize::convertToShortStringFromFileSize(size));
        return m_figuresIncomplete ? QStringLiteral("\u2265 ") + text : text;
    }
    case ScanningRole: return info && info->isScanning;
    case IconNameRole: return type.iconName();
    case IconTopOffsetRole: return type.iconTopOffset();
    case IsCategoryRole: return choosable;
    case ExpandedRole: return m_isExpanded;
    case IsMoreAppsRole: return type.kind() == AppCategoryGroupType::Case::moreApps;
    default: return {};
    }
}

Qt::ItemFlags AppContentGroupsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (data(index, IsCategoryRole).toBool())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The spacer is enabled but not selectable, so it can't become the chosen row.
    return Qt::ItemIsEnabled;
}

void AppContentGroupsModel::setInfos(const model::GetAppTabsRequest::Tabs& tabs)
{
    // Set before the figures are read, so a slot run by dataChanged below already finds hasInfos()
    // true.
    m_hasInfos = true;
    // The relay leaves the old items before the map is replaced; afterwards they could no longer
    // be reached through it, and those still alive would keep triggering updates.
    for (const auto& [element, item] : m_tabs)
        if (item)
            item->listeners().remove(m_relay.get());
    m_tabs = tabs;
    for (const auto& [element, item] : m_tabs)
        if (item)
            item->listeners().add(m_relay);
    updateFigures();
}

void AppContentGroupsModel::updateFigures()
{
    for (int row = 0; row < rowCount(); ++row) {
        const auto element = typeAt(row).element();
        if (!element)
            continue;
        // Stays empty when the new set lacks this category or holds a null item, which clears
        // figures shown earlier.
        std::optional<SidebarFigures> next;
        if (auto it = m_tabs.find(*element); it != m_tabs.end() && it->second)
            next = SidebarFigures{it->second->size(), it->second->isScanning(), it->second->isScanningEnable()};
        auto& current = m_infos[static_cast<std::size_t>(row)];
        // Any item's change rereads every row, so this test is what keeps unaffected rows from
        // being repainted.
        if (current == next)
            continue;
        // Stored before the signal, because a view may call data() while handling it.
        current = next;
        Q_EMIT dataChanged(index(row), index(row));
    }
}

void AppContentGroupsModel::setFiguresIncomplete(bool incomplete)
{
    if (incomplete == m_figuresIncomplete)
        return;
    m_figuresIncomplete = incomplete;
    // Covers every row, since the flag alters both size texts and tool tips.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void AppContentGroupsModel::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

}  // namespace tdl::ui
