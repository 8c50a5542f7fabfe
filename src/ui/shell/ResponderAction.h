#pragma once

// How a pane passes the keyboard focus on: Tab and Right arrow go to the next
// pane, Left arrow to the previous one, Space to the next one with its
// preview. One type for the shell and the lists.
#include "ui/views/lists/ResponderAction.h"
