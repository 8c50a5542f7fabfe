/*
 * Composes the alert for a failed removal from the reason, the failed items, the operation and the
 * proposed solution. The items' number and type choose the noun, the operation gives the verb, and
 * the reason gives the headline, a clause and sometimes a hint. These fragments are then joined
 * into one message, which may end with a question asking for confirmation. A change to one
 * fragment must therefore still fit the sentence around it. Nothing is kept between calls.
 */
#include "removal/errors/ErrorAlertConfigurator.h"

#include "foundation/PathText.h"
#include "removal/errors/FileItemsType.h"
#include "removal/errors/HelpURL.h"

namespace tdl::removal {

namespace {

using K = RemoveErrorType::Kind;
using Op = RemoveOperations::Option::Kind;

// Works on ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (auto& c : out)
        c = lowerAscii(c);
    return out;
}

// The headline becomes the title as it is. The reason is a clause without a full stop that
// continues "... was not removed", and the solution is one or more whole sentences, or empty when
// there is no hint to give.
struct KindTexts {
    std::string headline;
    std::string reason;
    std::string solution;
};

// The noun is expected with a capital, as it can open a headline. It matters only for FileLocked
// and DestinationFolderDoesntExist, and the operation only for ReadOnlyNTFSDisk.
KindTexts textsFor(K kind, const std::string& noun, bool singular, Op operation)
{
    // Without a default label, the compiler can warn when a new kind has no texts.
    switch (kind) {
    case K::ParentFolderHasReadOnlyAccess:
        return {"Read Only Folder", "due to being located in a folder with Read Only permission", {}};
    case K::ParentFolderLocked: return {"Locked Folder", "due to being located in a locked folder", {}};
    case K::FolderHasReadOnlyAccess: return {"Read Only Folder", "due to having Read Only permission", {}};
    case K::FileLocked: return {"Locked " + noun, "due to being locked", {}};
    case K::DiskHasntTrash: return {"No Trash Folder", "due to being located on a disk with no Trash folder", {}};
    case K::ReadOnlyDisk:
        return {"Read Only Disk", "due to being located on a disk with Read Only permission",
                "The disk does not have enough permission for moving files. You will probably have to change the "
                "permission to grant Write access."};
    case K::RemoteDisk: return {"Remote Disk", "due to being located on a Remote disk", {}};
    case K::ReadOnlyNTFSDisk:
        // Moving files is mentioned only when the operation itself moves them to a folder.
        return {"NTFS Formatted Disk", "due to being located on an NTFS formatted disk",
                operation == Op::moveToFolder
                    ? "You should install a special extension to have the ability to write to the disk and move files."
                    : "You should install a special extension to have the ability to write to the disk."};
    case K::FolderWithHardLink: return {"Hard Links", "due to having hard links", {}};
    case K::DestinationFolderHasReadOnlyAccess:
        return {"Read Only Folder", "because the destination folder has Read Only permission", {}};
    case K::DestinationFolderLocked: return {"Locked Folder", "because the destination folder is locked", {}};
    case K::DestinationFolderIsOnReadOnlyDisk:
        return {"Read Only Disk", "because the destination folder is located on a disk with Read Only permission",
                "The destination folder does not have enough permission for moving files. You will probably have to "
                "change the permission to grant Write access."};
    case K::DestinationFolderIsOnRemoteDisk:
        return {"Remote Disk", "due to lack of permission to the destination folder on a Remote disk", {}};
    case K::DestinationFolderIsOnReadOnlyNTFSDisk:
        return {"NTFS Formatted Disk", "because the destination folder is located on an NTFS formatted disk",
                "You should install a special extension to have the ability to write to the disk and move files."};
    case K::DestinationFolderDoesntExist:
        return {noun + " " + (singular ? "was" : "were") + " not removed",
                "because the destination folder does not exist",
                "The system cannot find the destination folder. Choose an existing destination folder to move files "
                "into."};
    case K::DestinationFolderDoesntHaveEnoughFreeSpace:
        return {"Not Enough Free Space",
                "because the destination folder is located on a disk without enough free space",
                "You have to free up more space on the disk where the destination folder is located to be able to "
                "move files."};
    }
    // Reached only by a value outside the enumerators, which gets empty texts.
    return {};
}

}  // namespace

// The rest of the text is lowered too, so "READ Only" becomes "Read only". A first letter outside
// ASCII stays as it is, and empty text stays empty.
std::string ErrorAlertConfigurator::capitalizingFirstLetter(std::string_view text)
{
    std::string out = lowered(text);
    if (!out.empty())
        out[0] = upperAscii(out[0]);
    return out;
}

ErrorAlertConfiguration ErrorAlertConfigurator::configure(const RemoveErrorType& reason,
                                                          const std::unordered_set<RemoveErrorExpandedInfo>& infos,
                                                          const RemoveOperations::Option& operation,
                                                          std::optional<RecommendedSolution> solution,
                                                          std::string_view homeFolder)
{
    // The infos are a set, so equal entries count once.
    const std::size_t count = infos.size();
    const bool singular = count == 1;
    const FileItemsType type = fileItemsTypeOf(infos);

    std::string noun;
    switch (type) {
    case FileItemsType::filesOnly:
    case FileItemsType::empty: noun = singular ? "File" : "Files"; break;
    case FileItemsType::foldersOnly: noun = singular ? "Folder" : "Folders"; break;
    case FileItemsType::filesAndFolders: noun = singular ? "Item" : "Items"; break;
    }
    if (type == FileItemsType::empty)
        noun = "File";
    // The capitalised noun serves the headlines, this one the middle of sentences.
    const std::string lowerNoun = lowered(noun);

    // For example "this folder" or "these items".
    const std::string phrase = (singular ? "this " : "these ") + lowerNoun;
    const std::string destination =
        foundation::pathWithReplacingHomeFolderUsingTilde(operation.destination, homeFolder);
    // The title opens the sentences about confirmation at the end of the message, while the verb
    // completes "was not ..." in its first sentence.
    std::string operationTitle;
    std::string verb;
    switch (operation.kind) {
    case Op::removePermanently:
        operationTitle = "Removal of " + phrase;
        verb = "removed";
        break;
    case Op::moveToTrash:
        operationTitle = "Moving " + phrase + " to Trash";
        verb = "moved to Trash";
        break;
    case Op::moveToFolder:
        operationTitle = "Moving " + phrase + " to the folder \"" + destination + "\"";
        verb = "moved to the folder \"" + destination + "\"";
        break;
    }

    const KindTexts texts = textsFor(reason.kind, noun, singular, operation.kind);

    std::string subject;
    // Exactly two mixed items are both named. The set has no order, so isDirectory() tells them
    // apart and the file comes first. Both pointers are dereferenced, which relies on
    // filesAndFolders meaning at least one of each.
    if (count == 2 && type == FileItemsType::filesAndFolders) {
        const RemoveErrorExpandedInfo* file = nullptr;
        const RemoveErrorExpandedInfo* folder = nullptr;
        for (const auto& info : infos)
            (info.isDirectory() ? folder : file) = &info;
        subject =
            "The " + file->failedItemDescription(homeFolder) + " and the " + folder->failedItemDescription(homeFolder);
    } else if (singular) {
        subject = "The " + infos.begin()->failedItemDescription(homeFolder);
    } else {
        // Larger groups are only counted, as in "3 files".
        subject = std::to_string(count) + " " + lowerNoun;
    }

    // Three locked files that could not go to the Trash give "3 files were not moved to Trash due
    // to being locked."
    std::string message = subject;
    message += singular ? " was" : " were";
    message += " not";
    message += " " + verb;
    message += " " + texts.reason + ".\n";
    if (!texts.solution.empty())
        message += texts.solution + "\n";
    // An empty solution equals neither value, so the message then ends after the reason and its
    // hint, without a question.
    if (solution == RecommendedSolution::grantAccess) {
        message += operationTitle + " requires your confirmation.\n";
        message += "\n";
        message += "Do you confirm granting permission?";
    } else if (solution == RecommendedSolution::permanent) {
        // For several files this reads "Moving these files to Trash is impossible. They can be
        // removed without moving to Trash only."
        message += operationTitle + " is impossible. " + capitalizingFirstLetter(singular ? "it" : "they") +
            " can be removed without moving to Trash only.\n";
        message += "\n";
        message += "Do you confirm removal?";
    }

    ErrorAlertConfiguration configuration;
    configuration.title = texts.headline;
    configuration.message = std::move(message);
    // The weight's name tells apart reasons that share a headline, such as the three titled "Read
    // Only Folder".
    configuration.kind = std::string(RemoveErrorType::name(reason.weight()));
    configuration.helpURL = HelpURL::url(HelpURL::subjectFor(reason.kind, operation.kind));
    return configuration;
}

}  // namespace tdl::removal
