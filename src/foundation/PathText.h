#pragma once

#include <string>
#include <string_view>
#include <vector>

// Path texts, decided by their bytes alone (nothing on disk is consulted).
// Paths are byte strings and are compared exactly, case included.
namespace tdl::foundation {

// `base` and `component` joined with exactly one "/" between them, whatever
// slashes either brings: "/home/ann/" + "/Downloads" is "/home/ann/Downloads".
std::string appendingPathComponent(std::string_view base, std::string_view component);

// Whether `path` lies strictly inside `folder`: it begins with the folder, is
// longer, and the folder is "/" or the next byte of `path` is "/". A folder
// given with a trailing "/" therefore contains nothing but through "//".
bool isInFolder(std::string_view path, std::string_view folder);

// Whether `file` lies in `folder` or is it: `file` begins with `folder`, and
// the folder ends with "/" or the next byte of `file` is "/". A folder with a
// trailing "/" contains itself written the same way.
bool isFolderParent(std::string_view folder, std::string_view file);

// The non-empty components of `path`, in order; with `rootFirst`, an
// absolute path gives "/" as its first component ("/a//b/" is "/", "a", "b").
// The views point into `path`.
std::vector<std::string_view> pathComponents(std::string_view path, bool rootFirst = false);

// `path` with a leading `homeFolder` replaced by "~" for display
// ("/home/ann/x" gives "~/x"). Only a whole leading folder is replaced: a
// sibling such as "/home/annie" stays as it is. An empty home changes nothing.
std::string pathWithReplacingHomeFolderUsingTilde(std::string_view path, std::string_view homeFolder);

// The extension of a file name: the text after its last ".", with A-Z
// lowered; empty when the name has no "." or ends with one. A name whose
// only "." leads it has the rest as its extension (".editorconfig" gives
// "editorconfig"), so such a file is judged by that extension like any other.
std::string extensionOfName(std::string_view name);

}  // namespace tdl::foundation
