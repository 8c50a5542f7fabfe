#pragma once

// Builds the content objects of the category layer for the items factory:
// file groups (GroupItem) and same-name groups (SameNamesGroupItem). The
// objects of the layers above (list proxies, model info, remove lists) come
// from `displayObjects`, the constructor those layers provide; while there is
// none, those calls answer null.
//
//     auto constructor = std::make_shared<CategoriesContentObjectsConstructor>(displayObjects, textService);
//     AppContentModelItemsFactory factory(center, modelQueue, constructor, fileTypes);
//
// Keeps no state of its own beyond its two collaborators: callable from any thread.

#include "model/items/ContentObjectsConstructor.h"
#include "platform/api/TextService.h"

#include <memory>

namespace tdl::categories {

class CategoriesContentObjectsConstructor final : public model::ContentObjectsConstructor {
public:
    CategoriesContentObjectsConstructor(std::shared_ptr<model::ContentObjectsConstructor> displayObjects,
                                        std::shared_ptr<const platform::TextService> text);

    std::shared_ptr<model::DisplayListModelProxyInterface> makeDisplayListModelProxy(
        Tracker tracker, bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeFilesListProxy(Tracker tracker,
                                                                              bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeSameNamesListProxy(Tracker tracker,
                                                                                  bool duplicatesScanningEnabled,
                                                                                  bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeDuplicatesGroupsProxy(
        Tracker tracker, bool ignoreSelectionOption) override;
    std::shared_ptr<model::DisplayListModelProxyInterface> makeSameNamesGroupsProxy(
        Tracker tracker, bool ignoreSelectionOption) override;

    std::shared_ptr<model::GroupItemInterface> makeGroupItem(
        Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
        std::shared_ptr<model::DisplayListModelProxyInterface> proxy, model::GroupDateType dateType,
        model::GroupNameType nameType) override;
    std::shared_ptr<model::GroupItemInterface> makeSameNamesGroupItem(
        Tracker tracker, std::shared_ptr<model::SelectionBag> bag,
        std::shared_ptr<model::DisplayListModelProxyInterface> proxy) override;

    std::shared_ptr<model::ModelInfoItemInterface> makeModelInfoItem(Tracker tracker,
                                                                     model::DisplayElement element) override;
    std::shared_ptr<model::StandardRemoveListInterface> makeRemoveList(
        Tracker tracker, std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>> items,
        std::shared_ptr<model::SelectionBag> bag,
        std::shared_ptr<foundation::SerialExecutor> notificationQueue) override;

private:
    std::shared_ptr<model::ContentObjectsConstructor> m_displayObjects;
    std::shared_ptr<const platform::TextService> m_text;
};

}  // namespace tdl::categories
