// Truncated and random archives must end in the archive error, never in a
// crash or a read outside the data (the sanitizers watch this test).
#include "Archive.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A node with a text, a number, a byte array and a list of its own kind, so damage can hit each of
// these and any depth of nesting.
class Node : public CObject {
public:
    CString name;
    uint16_t number = 0;
    CByteArray blob;
    std::vector<std::unique_ptr<Node>> children;
    // One function serves reading and writing, so the order of the calls is the stored order.
    void Serialize(CArchive& ar) override
    {
        ar.Exchange(name);
        ar.Exchange(number);
        ar.Exchange(blob);
        SerializeObjectList(ar, children);
    }
    const char* GetClassName() const override { return "CNode"; }
};

CClassRegistry MakeRegistry()
{
    CClassRegistry registry;
    // The name must equal what GetClassName returns, or written nodes could not be made again when
    // read.
    registry.Register("CNode", 1, [] { return std::make_unique<Node>(); });
    return registry;
}

// Seven nodes on three levels: the root, three children and one empty child under each. The names
// of the middle level have 0, 100 and 200 units.
CByteArray SampleArchive(const CClassRegistry& registry)
{
    Node root;
    root.name = u"根";
    root.blob = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        auto child = std::make_unique<Node>();
        child->name = CString(u'c', i * 100);
        child->number = static_cast<uint16_t>(i);
        child->children.push_back(std::make_unique<Node>());
        root.children.push_back(std::move(child));
    }
    CArchive out(registry);
    out.WriteObject(&root);
    return out.Bytes();
}

// True when the bytes read as a whole node; false on the archive error.
bool Reads(const CClassRegistry& registry, const CByteArray& bytes)
{
    try {
        CArchive in(registry, bytes);
        // The node is dropped and bytes left over are not looked at; only the way the reading ends
        // counts.
        ReadObjectOf<Node>(in);
        return true;
    } catch (const CArchiveException&) {
        // Only the archive error is caught, so any other exception fails the test.
        return false;
    }
}

TEST(ArchiveFuzz, EveryTruncationIsRefused)
{
    const CClassRegistry registry = MakeRegistry();
    const CByteArray whole = SampleArchive(registry);
    // The undamaged bytes must read first, or the refusals below would prove nothing.
    ASSERT_TRUE(Reads(registry, whole));
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(Reads(registry, CByteArray(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))))
            << "length " << length;
}

TEST(ArchiveFuzz, RandomDamageNeverCrashes)
{
    const CClassRegistry registry = MakeRegistry();
    const CByteArray whole = SampleArchive(registry);
    // A fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 random(20261217);
    for (int round = 0; round < 3000; ++round) {
        CByteArray damaged = whole;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        // The result is not checked: a changed byte may well leave a readable archive, for
        // instance inside a name.
        Reads(registry, damaged);
    }
    for (int round = 0; round < 1000; ++round) {
        CByteArray noise(random() % 64);
        for (auto& b : noise)
            b = static_cast<uint8_t>(random());
        if (!noise.empty() && round % 2 == 0) {
            // Half of the rounds begin with the tag of a new class, so that the noise is also read
            // as a schema number and a class name.
            noise[0] = 0xFF;
            if (noise.size() > 1)
                noise[1] = 0xFF;
        }
        Reads(registry, noise);
    }
}

} // namespace
