// The holder of program-wide objects and its scoped replacements: which
// object is in force at each moment, and what comes back when a scope ends.
#include "platform/program_wide.h"

#include <gtest/gtest.h>

namespace {

// Counts every construction, copies included, and every destruction in static counters that are
// never reset, so tests compare against values read at their start.
struct Counter {
    Counter() { ++made; }
    explicit Counter(int v) : value(v) { ++made; }
    Counter(const Counter& other) : value(other.value) { ++made; }
    ~Counter() { ++destroyed; }
    int value = 0;
    static inline int made = 0;
    static inline int destroyed = 0;
};

// A built-in object that the test can tell apart and that records when it is asked for.
Counter& builtInCounter()
{
    // The value -1 tells the built-in apart from every object the tests create.
    static Counter builtIn(-1);
    return builtIn;
}

platform::ProgramWide<Counter>& counterHolder()
{
    // The holder gets its built-in through builtInCounter, so get() falls back to the static above
    // whenever nothing replaces it.
    static platform::ProgramWide<Counter> holder(builtInCounter);
    return holder;
}

Counter& counter() { return counterHolder().get(); }

using ScopedCounter = platform::ScopedInstance<Counter, counterHolder>;
using ScopedCounterCopy = platform::ScopedCopy<Counter, counterHolder>;
using ScopedCounterReplacement = platform::ScopedReplacement<Counter, counterHolder>;

// Each test starts with the built-in object in force and ends leaving it so.
class ProgramWideTest : public ::testing::Test {
protected:
    // Resets the built-in's value in case a test changed it. The destructor fails any test that
    // leaves a replacement or scope in force.
    ProgramWideTest() { builtInCounter().value = -1; }
    ~ProgramWideTest() override { EXPECT_EQ(&counter(), &builtInCounter()); }
};

TEST_F(ProgramWideTest, TheBuiltInObjectIsInForceUntilReplaced)
{
    EXPECT_EQ(counter().value, -1);
    Counter mine(7);
    // replace returns the object it displaces, nullptr while the built-in is in force, and
    // replace(nullptr) goes back to the built-in.
    EXPECT_EQ(counterHolder().replace(&mine), nullptr);
    EXPECT_EQ(&counter(), &mine);
    EXPECT_EQ(counterHolder().replace(nullptr), &mine);
    EXPECT_EQ(&counter(), &builtInCounter());
}

struct Lazy {
    Lazy() { ++count; }
    static inline int count = 0;
};

// A holder given no maker default-constructs its built-in on the first get and returns that same
// object afterwards. The count of 0 before relies on no other test creating a Lazy.
TEST_F(ProgramWideTest, TheDefaultBuiltInIsMadeOnFirstUseOnly)
{
    platform::ProgramWide<Lazy> holder;
    EXPECT_EQ(Lazy::count, 0);
    Lazy& first = holder.get();
    Lazy& second = holder.get();
    EXPECT_EQ(Lazy::count, 1);
    EXPECT_EQ(&first, &second);
}

struct Base {
    virtual ~Base() = default;
    virtual int kind() const { return 0; }
};
struct Derived : Base {
    int kind() const override { return 1; }
};

TEST_F(ProgramWideTest, ABuiltInOfADerivedClass)
{
    // madeOnFirstUse<Base, Derived> gives a built-in of a derived type; kind() returning 1 shows
    // the call reaches the Derived object.
    platform::ProgramWide<Base> holder(&platform::madeOnFirstUse<Base, Derived>);
    EXPECT_EQ(holder.get().kind(), 1);
}

// Each scope puts back whatever was in force when it began, so unwinding goes fresh, inner, outer,
// then built-in.
TEST_F(ProgramWideTest, NestedScopesRestoreInReverseOrder)
{
    Counter outer(1), inner(2);
    {
        ScopedCounterReplacement a(&outer);
        EXPECT_EQ(&counter(), &outer);
        {
            ScopedCounterReplacement b(&inner);
            EXPECT_EQ(&counter(), &inner);
            {
                ScopedCounter fresh(3);
                EXPECT_EQ(counter().value, 3);
                EXPECT_EQ(&counter(), &fresh.get());
            }
            EXPECT_EQ(&counter(), &inner);
        }
        EXPECT_EQ(&counter(), &outer);
    }
    EXPECT_EQ(&counter(), &builtInCounter());
}

// A ScopedInstance constructs exactly one Counter with value 0 and destroys it when the scope
// ends, after which the built-in with -1 is in force again.
TEST_F(ProgramWideTest, AScopedInstanceIsFreshAndDestroyedAfterItLeavesForce)
{
    const int madeBefore = Counter::made;
    const int destroyedBefore = Counter::destroyed;
    {
        ScopedCounter fresh;
        EXPECT_EQ(Counter::made, madeBefore + 1);
        EXPECT_EQ(fresh->value, 0);
        fresh->value = 5;
        EXPECT_EQ(counter().value, 5);
        EXPECT_EQ(builtInCounter().value, -1);
    }
    EXPECT_EQ(Counter::destroyed, destroyedBefore + 1);
    EXPECT_EQ(counter().value, -1);
}

// ScopedCopy copy-constructs from the object in force (outer, value 9) and puts the copy in force.
// Writes through counter() reach only the copy, so outer is still 9 afterwards.
TEST_F(ProgramWideTest, AScopedCopyStartsFromTheObjectInForceAndUndoesItsChanges)
{
    Counter outer(9);
    ScopedCounterReplacement a(&outer);
    {
        ScopedCounterCopy copy;
        EXPECT_EQ(counter().value, 9);
        EXPECT_NE(&counter(), &outer);
        counter().value = 10;
        EXPECT_EQ(copy->value, 10);
        EXPECT_EQ(outer.value, 9);
    }
    EXPECT_EQ(&counter(), &outer);
    EXPECT_EQ(outer.value, 9);
}

} // namespace
