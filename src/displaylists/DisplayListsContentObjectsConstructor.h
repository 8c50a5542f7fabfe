#pragma once

#include "displaylists/info/GeneralInfoCalculator.h"
#include "displaylists/items/DisplayListsEnvironment.h"
#include "model/items/ContentObjectsConstructor.h"

#include <memory>
#include <mutex>

namespace tdl::displaylists {

// Builds the display-list content objects for the items factory: the list
// proxies and the categories' info items. Groups and remove lists belong to
// other layers: those calls answer null.
//
//     auto lists = std::make_shared<DisplayListsContentObjectsConstructor>(environment);
//     ... make the items factory over a constructor that forwards to `lists` ...
//     lists->setGeneralInfoCalculator(makeGeneralInfoCalculator(*factory));
//
// Any thread.
class DisplayListsContentObjectsConstructor final : public model::ContentObjectsConstructor {
public:
    explicit DisplayListsContentObjectsConstructor(std::shared_ptr<const DisplayListsEnvironment> environment)
        : m_environment(std::move(environment))
    {}

    // The application's total, shared by the info items made from now on.
    void setGeneralInfoCalculator(std::shared_ptr<GeneralInfoCalculator> calculator);
    std::shared_ptr<GeneralInfoCalculator> generalInfoCalculator() const;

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

    std::shared_ptr<model::GroupItemInterface> makeGroupItem(Tracker, std::shared_ptr<model::SelectionBag>,
                                                             std::shared_ptr<model::DisplayListModelProxyInterface>,
                                                             model::GroupDateType, model::GroupNameType) override
    {
        return nullptr;
    }
    std::shared_ptr<model::GroupItemInterface> makeSameNamesGroupItem(
        Tracker, std::shared_ptr<model::SelectionBag>, std::shared_ptr<model::DisplayListModelProxyInterface>) override
    {
        return nullptr;
    }
    std::shared_ptr<model::ModelInfoItemInterface> makeModelInfoItem(Tracker tracker,
                                                                     model::DisplayElement element) override;
    std::shared_ptr<model::StandardRemoveListInterface> makeRemoveList(
        Tracker, std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>>,
        std::shared_ptr<model::SelectionBag>, std::shared_ptr<foundation::SerialExecutor>) override
    {
        return nullptr;
    }

private:
    const std::shared_ptr<const DisplayListsEnvironment> m_environment;
    mutable std::mutex m_lock;  // guards m_total
    std::shared_ptr<GeneralInfoCalculator> m_total;
};

}  // namespace tdl::displaylists
