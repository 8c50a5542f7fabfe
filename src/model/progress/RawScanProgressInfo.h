#pragma once

// Raw progress from the producers of a scan (the scan driver, the duplicate and
// same-name group builders) to the scan-progress model.
//
//     listener->rawScanProgressDidChange(
//         RawScanProgressInfo::searchingDuplicates(ItemsProcessStateData(3, 10)));

#include "model/progress/ItemsProcessStateData.h"

#include <string>
#include <utility>
#include <variant>

namespace tdl::model {

struct ScanningStateData {
    double timeSinceStart = 0.0;  // seconds since the scan started
    std::string description;
};

class RawScanProgressInfo {
public:
    struct ScanningFolder {
        ScanningStateData data;
    };
    struct SearchingDuplicates {
        ItemsProcessStateData data;
    };
    struct BuildingSameNames {
        ItemsProcessStateData data;
    };
    struct BuildingDuplicates {
        ItemsProcessStateData data;
    };
    using Value = std::variant<ScanningFolder, SearchingDuplicates, BuildingSameNames, BuildingDuplicates>;

    static RawScanProgressInfo scanningFolder(ScanningStateData data) { return {ScanningFolder{std::move(data)}}; }
    static RawScanProgressInfo searchingDuplicates(ItemsProcessStateData data) { return {SearchingDuplicates{data}}; }
    static RawScanProgressInfo buildingSameNames(ItemsProcessStateData data) { return {BuildingSameNames{data}}; }
    static RawScanProgressInfo buildingDuplicates(ItemsProcessStateData data) { return {BuildingDuplicates{data}}; }

    const Value& value() const { return m_value; }

private:
    RawScanProgressInfo(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

// Receives raw progress; may be called on any thread. Held weakly by its senders.
class RawScanProgressListener {
public:
    virtual ~RawScanProgressListener() = default;
    virtual void rawScanProgressDidChange(const RawScanProgressInfo& info) = 0;
};

}  // namespace tdl::model
