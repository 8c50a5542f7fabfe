/*
 * Exercises StackCollection as a last-in, first-out stack whose items are linked through prevItem,
 * including null pushes, pops on an empty stack and the clearing of a very long chain.
 */
#include "filetree/volumes/StackCollection.h"

#include "filetree/tree/FolderSystemItem.h"

#include <gtest/gtest.h>

using namespace tdl::filetree;

TEST(StackCollectionTest, LastInFirstOutAndEmptyPops)
{
    StackCollection stack;
    EXPECT_EQ(stack.popItem(), nullptr);
    EXPECT_EQ(stack.nDepth(), 0u);
    stack.pushItem(nullptr);
    EXPECT_EQ(stack.nDepth(), 0u);

    FileReference ref{};
    ref[0] = 42;
    auto a =
        std::make_shared<StackItem_Folder>(FolderSystemItem::create("a", nullptr, false, 0, false, 0, false, 0), &ref);
    auto b = std::make_shared<StackItem_Folder>(FolderSystemItem::create("b", nullptr, false, 0, false, 0, false, 0),
                                                nullptr);
    stack.pushItem(a);
    stack.pushItem(b);
    EXPECT_EQ(stack.nDepth(), 2u);
    EXPECT_EQ(stack.topItem(), b);
    EXPECT_EQ(b->prevItem(), a);
    EXPECT_EQ(stack.popItem(), b);
    // Popping also cuts the link downwards, so b, which the test still holds, no longer reaches a.
    EXPECT_EQ(b->prevItem(), nullptr);
    EXPECT_EQ(stack.popItem(), a);
    EXPECT_EQ((*a->fsref())[0], 42);
    EXPECT_EQ(stack.nDepth(), 0u);
}

TEST(StackCollectionTest, ALongStackIsClearedWithoutRecursion)
{
    StackCollection stack;
    for (int i = 0; i < 200000; ++i)
        stack.pushItem(std::make_shared<StackItem_Folder>(nullptr, nullptr));
    EXPECT_EQ(stack.nDepth(), 200000u);
    // If releasing one item released the next from inside its destructor, 200000 nested calls
    // could exhaust the thread's stack.
    stack.clearStack();
    EXPECT_EQ(stack.nDepth(), 0u);
}
