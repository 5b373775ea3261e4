// Spare heap blocks: objects made where freed ones were are still new objects, and the stock of
// spare blocks stays bounded.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/SpareBlocks.h"
#include "platform/render/ParticleSystem.h"

using namespace tb;

namespace {

class Marked : public Behaviour {
  public:
    int value = 7;
    std::vector<int> list;
};

}  // namespace

TEST(SpareBlocks, ObjectsMadeWhereFreedOnesWereAreNewObjects) {
    tbtest::EngineFixture f;
    for (int round = 0; round < 3; ++round) {
        GameObject* a = GameObject::Create("A");
        auto* m = a->AddComponent<Marked>();
        auto* ps = a->AddComponent<ParticleSystem>();
        m->value = 42;
        m->list = {1, 2, 3};
        ps->Emit(5);
        const Ref<GameObject> oldObject(a);
        const Ref<Marked> oldMarked(m);
        const Ref<Transform> oldTransform(a->transform());
        const uint64_t oldId = m->instanceId();
        Destroy(a);
        f.Frames(1);

        GameObject* b = GameObject::Create("B");
        auto* n = b->AddComponent<Marked>();
        auto* ps2 = b->AddComponent<ParticleSystem>();
        // The old references stay dead though the memory may well be the same.
        EXPECT_FALSE(oldObject);
        EXPECT_FALSE(oldMarked);
        EXPECT_FALSE(oldTransform);
        EXPECT_TRUE(Ref<Marked>(n));
        EXPECT_EQ(Ref<GameObject>(b).get(), b);
        EXPECT_EQ(n->value, 7);
        EXPECT_TRUE(n->list.empty());
        EXPECT_EQ(ps2->particleCount(), 0);
        EXPECT_GT(n->instanceId(), oldId);
        EXPECT_EQ(b->GetComponent<Marked>(), n);
        EXPECT_EQ(b->name(), "B");
        Destroy(b);
        f.Frames(1);
    }
}

TEST(SpareBlocks, KeepABoundedStockOfWholeBlocks) {
    tbtest::EngineFixture f;           // the engine's thread keeps the spares
    constexpr std::size_t kSize = 40;  // rounds up to a class of 48 bytes
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i) {
        blocks.push_back(spare::Take(kSize));
        std::memset(blocks.back(), 0xab, kSize);
    }
    const std::size_t before = spare::KeptBytes();
    for (void* b : blocks) spare::Give(b, kSize);
    const std::size_t kept = spare::KeptBytes() - before;
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, spare::kKeepPerClass * 48);
    EXPECT_LE(spare::KeptBytes(), spare::kKeepBytes);

    // Taken back, a block is good for the whole size asked, and for any size of its class.
    void* again = spare::Take(48);
    std::memset(again, 0xcd, 48);
    spare::Give(again, 48);

    // Big blocks are never kept.
    const std::size_t beforeBig = spare::KeptBytes();
    spare::Give(spare::Take(spare::kLargest + 1), spare::kLargest + 1);
    EXPECT_EQ(spare::KeptBytes(), beforeBig);

    // A block made on another thread and handed back here serves its whole class afterwards;
    // blocks handed back on that thread are not kept.
    void* foreign = nullptr;
    const std::size_t beforeThread = spare::KeptBytes();
    std::thread([&] {
        foreign = spare::Take(kSize);
        spare::Give(spare::Take(kSize), kSize);
    }).join();
    EXPECT_EQ(spare::KeptBytes(), beforeThread);
    void* room = spare::Take(48);  // the class has room for one more now
    spare::Give(foreign, kSize);
    void* reused = spare::Take(48);
    EXPECT_EQ(reused, foreign);
    std::memset(reused, 0xef, 48);  // the address checker would catch a block that is too small
    spare::Give(reused, 48);
    spare::Give(room, 48);
}

TEST(SpareBlocks, AStockFillsItsClassUpToTheBoundsAndOnlyOnTheKeepingThread) {
    tbtest::EngineFixture f;
    constexpr std::size_t kSize = 200;  // a class of 208 bytes
    // Empty the class first, so the stock is all that is in it.
    std::vector<void*> taken;
    const std::size_t start = spare::KeptBytes();
    for (;;) {
        const std::size_t was = spare::KeptBytes();
        taken.push_back(spare::Take(kSize));
        if (spare::KeptBytes() == was) break;  // came from the heap: the class is empty
    }
    const std::size_t empty = spare::KeptBytes();
    EXPECT_LE(empty, start);

    std::thread([&] { spare::Stock(kSize, 10); }).join();
    EXPECT_EQ(spare::KeptBytes(), empty);  // elsewhere it does nothing

    spare::Stock(kSize, 10);
    EXPECT_EQ(spare::KeptBytes(), empty + 10 * 208);
    spare::Stock(kSize, 4);  // already holds more
    EXPECT_EQ(spare::KeptBytes(), empty + 10 * 208);
    for (int i = 0; i < 10; ++i) {
        void* b = spare::Take(kSize);
        std::memset(b, 0x5a, kSize);
        taken.push_back(b);
    }
    EXPECT_EQ(spare::KeptBytes(), empty);

    spare::Stock(kSize, spare::kKeepPerClass * 4);  // never past the bound of a class
    EXPECT_LE(spare::KeptBytes() - empty, spare::kKeepPerClass * 208);
    EXPECT_LE(spare::KeptBytes(), spare::kKeepBytes);
    for (void* b : taken) spare::Give(b, kSize);
}

TEST(SpareBlocks, TheCensusCountsBlocksInUseAndTheMostAtOnceButNotTheStock) {
    tbtest::EngineFixture f;
    constexpr std::size_t kSize = 1000;  // a class of 1008 bytes, used by nothing else here
    const std::size_t inUse = spare::InUse(kSize);
    spare::ResetPeaks();
    EXPECT_EQ(spare::PeakInUse(kSize), inUse);

    void* a = spare::Take(kSize);
    void* b = spare::Take(1008);  // any size of the class counts for it
    spare::Give(a, kSize);
    void* c = spare::Take(kSize);
    EXPECT_EQ(spare::InUse(kSize), inUse + 2);
    EXPECT_EQ(spare::PeakInUse(kSize), inUse + 2);
    spare::Give(b, 1008);
    spare::Give(c, kSize);
    EXPECT_EQ(spare::InUse(kSize), inUse);
    EXPECT_EQ(spare::PeakInUse(kSize), inUse + 2);  // until the next reset

    // Laying in a stock puts blocks on the list, and neither takes nor hands back any in use.
    void* held = spare::Take(kSize);
    spare::Stock(kSize, spare::Spare(kSize) + 3);
    EXPECT_EQ(spare::InUse(kSize), inUse + 1);
    spare::Give(held, kSize);
    spare::ResetPeaks();
    EXPECT_EQ(spare::PeakInUse(kSize), inUse);

    // Blocks taken on another thread are not counted.
    std::thread([&] { spare::Give(spare::Take(kSize), kSize); }).join();
    EXPECT_EQ(spare::PeakInUse(kSize), inUse);
}
