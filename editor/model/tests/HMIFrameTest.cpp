#include "HMIFrame.h"

#include "BlockElement.h"
#include "GraphElement.h"
#include "TestElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CGraphElement* Add(CHMIFrame& screen, int kind, int focusOrder = kNoFocusOrder)
{
    auto element = MakeBlockElement(kind, {}, focusOrder);
    CGraphElement* raw = element.get();
    EXPECT_TRUE(screen.AddElement(std::move(element)));
    return raw;
}

std::vector<CGraphElement*> Elements(const CHMIFrame& screen)
{
    std::vector<CGraphElement*> list;
    for (const auto& element : screen.GetElementList())
        list.push_back(element.get());
    return list;
}

std::vector<std::u16string> Names(const CHMIFrame& screen)
{
    std::vector<std::u16string> names;
    for (const auto& element : screen.GetElementList())
        names.push_back(element->GetName().Str());
    return names;
}

TEST(HMIFrame, NewScreenDefaultsAndNumbering)
{
    CHMIFrame screen;
    EXPECT_EQ(screen.GetNumber(), 1);
    EXPECT_EQ(screen.GetPrev(), 1);
    EXPECT_EQ(screen.GetNext(), 1);
    EXPECT_EQ(screen.GetName(), u"");
    EXPECT_EQ(screen.GetDesc(), u"");
    EXPECT_TRUE(screen.GetElementList().empty());

    screen.SetNumber(65534);
    EXPECT_EQ(screen.GetNumber(), 65534);
    EXPECT_EQ(screen.GetName(), u"HMI65534");
    // Previous and next are independent of the number.
    EXPECT_EQ(screen.GetPrev(), 1);
    EXPECT_EQ(screen.GetNext(), 1);
}

TEST(HMIFrame, ElementsAreNumberedPerKindWithTheFirstFreeIndex)
{
    CHMIFrame screen;
    CGraphElement* lamp0 = Add(screen, kKindLed);
    CGraphElement* key0 = Add(screen, kKindFunckey);
    CGraphElement* lamp1 = Add(screen, kKindLed);
    EXPECT_EQ(lamp0->GetId(), 0);
    EXPECT_EQ(key0->GetId(), 0);
    EXPECT_EQ(lamp1->GetId(), 1);
    EXPECT_EQ(lamp1->GetName(), u"LED1");

    // The first lamp goes; the next lamp takes the freed index 0, the one
    // after that index 2.
    EXPECT_TRUE(screen.RemoveElement(lamp0));
    EXPECT_EQ(Add(screen, kKindLed)->GetName(), u"LED0");
    EXPECT_EQ(Add(screen, kKindLed)->GetName(), u"LED2");
    EXPECT_EQ(screen.GetFreeKindIndex(kKindLed), 3);
    EXPECT_EQ(screen.GetFreeKindIndex(kKindFunckey), 1);
    EXPECT_EQ(screen.GetFreeKindIndex(kKindTrend), 0);
    EXPECT_EQ(Names(screen), (std::vector<std::u16string>{u"FK0", u"LED1", u"LED0", u"LED2"}));
}

// An element that comes with a number (pasted: it keeps the one it had
// where it was copied) counts that number as used while it is numbered.
TEST(HMIFrame, TheNumberAnElementBringsCountsAsUsed)
{
    struct Case {
        std::vector<int> onScreen; // lamp numbers already there
        int brought;               // the added lamp's number before
        int expected;
    };
    const Case cases[] = {
        {{}, -1, 0},       // a new lamp on an empty screen
        {{}, 0, 1},        // lamp 0 pasted onto a screen without lamps
        {{}, 2, 0},        // its own number is not the smallest free one
        {{0, 2}, -1, 1},   // the gap is filled
        {{0, 1, 2}, 1, 3}, // a copy of lamp 1 pasted beside it
        {{1}, 0, 2},
    };
    for (const Case& c : cases) {
        CHMIFrame screen;
        for (const int number : c.onScreen) {
            CGraphElement* lamp = Add(screen, kKindLed);
            lamp->SetNumber(number);
        }
        auto pasted = MakeBlockElement(kKindLed, {});
        pasted->SetNumber(c.brought);
        CGraphElement* raw = pasted.get();
        ASSERT_TRUE(screen.AddElement(std::move(pasted)));
        EXPECT_EQ(raw->GetId(), c.expected) << "brought " << c.brought;
        EXPECT_EQ(raw->GetName(), u"LED" + std::u16string(1, char16_t(u'0' + c.expected)));
    }
}

TEST(HMIFrame, AddingAnElementTwiceChangesNothing)
{
    CHMIFrame screen;
    CGraphElement* lamp = Add(screen, kKindLed);
    Add(screen, kKindLed);
    // A second owner of the same element: refused, and the element stays
    // alive exactly once (the sanitizer would see a double delete).
    EXPECT_FALSE(screen.AddElement(std::unique_ptr<CGraphElement>(lamp)));
    EXPECT_FALSE(screen.AddElement(nullptr));
    ASSERT_EQ(screen.GetElementList().size(), 2u);
    EXPECT_EQ(screen.GetElementList()[0].get(), lamp);
    EXPECT_EQ(lamp->GetName(), u"LED0");
}

TEST(HMIFrame, RemovingAnElementOfAnotherOwnerLeavesItAlone)
{
    CHMIFrame first;
    CHMIFrame second;
    CGraphElement* mine = Add(first, kKindLed);
    CGraphElement* theirs = Add(second, kKindLed);

    EXPECT_FALSE(first.RemoveElement(theirs));
    EXPECT_FALSE(first.RemoveElement(nullptr));
    // Still owned by the second screen and usable there.
    ASSERT_EQ(Elements(second), std::vector<CGraphElement*>{theirs});
    EXPECT_EQ(theirs->GetName(), u"LED0");

    EXPECT_TRUE(first.RemoveElement(mine));
    EXPECT_TRUE(first.GetElementList().empty());
    EXPECT_FALSE(first.RemoveElement(mine)); // a second removal finds nothing
}

TEST(HMIFrame, CountsTrendGraphs)
{
    CHMIFrame screen;
    EXPECT_EQ(screen.CountTrends(), 0);
    Add(screen, kKindTrend);
    Add(screen, kKindBar);
    Add(screen, kKindTrend);
    EXPECT_EQ(screen.CountTrends(), 2);
}

TEST(HMIFrame, ZOrderCommandsMoveTheSelectionToEitherEnd)
{
    CHMIFrame screen;
    CGraphElement* a = Add(screen, kKindLed);
    CGraphElement* b = Add(screen, kKindLed);
    CGraphElement* c = Add(screen, kKindLed);
    CGraphElement* d = Add(screen, kKindLed);
    CBlockElement stranger(kKindLed);

    EXPECT_EQ(screen.BringToFront({b, d, &stranger}), 2u);
    EXPECT_EQ(Elements(screen), (std::vector<CGraphElement*>{a, c, b, d}));
    EXPECT_EQ(screen.SendToBack({d, c}), 2u);
    EXPECT_EQ(Elements(screen), (std::vector<CGraphElement*>{c, d, a, b}));
    EXPECT_EQ(screen.SendToBack({}), 0u);
    EXPECT_EQ(Elements(screen), (std::vector<CGraphElement*>{c, d, a, b}));
}

TEST(HMIFrame, CloneCopiesTheScreenAndRenumbersTheElementClones)
{
    CHMIFrame source;
    source.SetNumber(3);
    source.SetDesc(u"主画面");
    source.SetPrev(2);
    source.SetNext(4);
    CGraphElement* lamp = Add(source, kKindLed, 6);
    Add(source, kKindLed);
    // Gaps in the source's numbering are not kept by the copy.
    EXPECT_TRUE(source.RemoveElement(lamp));
    Add(source, kKindTrend);
    Add(source, kKindLed);
    ASSERT_EQ(Names(source), (std::vector<std::u16string>{u"LED1", u"TREND0", u"LED0"}));
    source.GetElementList()[0]->SetFocusOrder(4);

    const std::unique_ptr<CHMIFrame> copy = source.Clone();
    EXPECT_EQ(copy->GetNumber(), 3);
    EXPECT_EQ(copy->GetName(), u"HMI3");
    EXPECT_EQ(copy->GetDesc(), u"主画面");
    EXPECT_EQ(copy->GetPrev(), 2);
    EXPECT_EQ(copy->GetNext(), 4);
    EXPECT_EQ(Names(*copy), (std::vector<std::u16string>{u"LED0", u"TREND0", u"LED1"}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy->GetElementList()[i].get(), source.GetElementList()[i].get());
        EXPECT_EQ(copy->GetElementList()[i]->GetKind(), source.GetElementList()[i]->GetKind());
        // A copied element starts outside the focus chain.
        EXPECT_EQ(copy->GetElementList()[i]->GetFocusOrder(), kNoFocusOrder);
    }
}

TEST(HMIFrame, CopyFromKeepsTheElementsAlreadyThere)
{
    CHMIFrame source;
    source.SetNumber(9);
    Add(source, kKindLed);
    CHMIFrame target;
    Add(target, kKindLed);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetNumber(), 9);
    EXPECT_EQ(Names(target), (std::vector<std::u16string>{u"LED0", u"LED1"}));

    // Onto itself: each element once more, never the clones being added.
    target.CopyFrom(target);
    EXPECT_EQ(Names(target), (std::vector<std::u16string>{u"LED0", u"LED1", u"LED2", u"LED3"}));
}

// --- Stored form ------------------------------------------------------------

CClassRegistry MakeRegistry()
{
    CClassRegistry registry;
    RegisterScreenClasses(registry);
    RegisterElementClasses(registry);
    RegisterElementClass(registry, "CTestTextElement", [] { return std::make_unique<CTestTextElement>(); });
    return registry;
}

void Put(CByteArray& bytes, std::initializer_list<uint8_t> more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

void PutAscii(CByteArray& bytes, const char* text)
{
    for (; *text; ++text)
        bytes.push_back(static_cast<uint8_t>(*text));
}

// A CTestTextElement as a new tagged class, with the base part of an
// element numbered `number` named ST<number>, at 10,20 size 30x8, focus 2.
void PutTaggedTextElement(CByteArray& bytes, uint8_t number)
{
    Put(bytes, {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00}); // new class, schema 0, 16-byte name
    PutAscii(bytes, "CTestTextElement");
    Put(bytes, {0x01, 0x00, 0x00, 0x00});                                  // version
    Put(bytes, {0xFF, 0xFE, 0xFF, 0x03, 'S', 0x00, 'T', 0x00, static_cast<uint8_t>('0' + number), 0x00});
    Put(bytes, {number, 0x00});                                            // number
    Put(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});           // options, double size, reverse
    Put(bytes, {0x08, 0, 0, 0, 0x1E, 0, 0, 0, 0x02, 0, 0, 0});             // height, width, kind
    Put(bytes, {0x0A, 0, 0, 0, 0x14, 0, 0, 0, 0x02, 0, 0, 0});             // left, top, focus order
}

// Screen 3 "HMI3", description "", next 4, previous 2, one element.
CByteArray StoredScreen()
{
    CByteArray bytes;
    Put(bytes, {0x01, 0x00, 0x00, 0x00});
    Put(bytes, {0xFF, 0xFE, 0xFF, 0x04, 'H', 0x00, 'M', 0x00, 'I', 0x00, '3', 0x00});
    Put(bytes, {0xFF, 0xFE, 0xFF, 0x00});
    Put(bytes, {0x03, 0x00, 0x04, 0x00, 0x02, 0x00}); // number, next, previous
    Put(bytes, {0x01, 0x00});                         // one element
    PutTaggedTextElement(bytes, 5);
    return bytes;
}

void Load(CHMIFrame& screen, const CByteArray& bytes)
{
    const CClassRegistry registry = MakeRegistry();
    CArchive ar(registry, bytes);
    screen.Serialize(ar);
    if (ar.Remaining() != 0)
        throw CArchiveException("bytes left over");
}

TEST(HMIFrame, StoresNumberThenNextThenPrevious)
{
    CHMIFrame screen;
    screen.SetNumber(3);
    screen.SetPrev(2);
    screen.SetNext(4);
    auto element = std::make_unique<CTestTextElement>();
    element->SetRect({10, 20, 40, 28});
    element->SetFocusOrder(2);
    CGraphElement* raw = element.get();
    screen.AddElement(std::move(element));
    raw->SetNumber(5); // as a file may bring it

    const CClassRegistry registry = MakeRegistry();
    CArchive out(registry);
    screen.Serialize(out);
    EXPECT_EQ(out.Bytes(), StoredScreen());
}

TEST(HMIFrame, LoadsTheStoredFormAndReplacesItsElements)
{
    CHMIFrame screen;
    Add(screen, kKindLed);
    Add(screen, kKindBar);
    Load(screen, StoredScreen());
    EXPECT_EQ(screen.GetNumber(), 3);
    EXPECT_EQ(screen.GetName(), u"HMI3");
    EXPECT_EQ(screen.GetNext(), 4);
    EXPECT_EQ(screen.GetPrev(), 2);
    ASSERT_EQ(screen.GetElementList().size(), 1u);
    const CGraphElement& element = *screen.GetElementList()[0];
    ASSERT_NE(dynamic_cast<const CTestTextElement*>(&element), nullptr);
    // Loading keeps the stored number and name.
    EXPECT_EQ(element.GetId(), 5);
    EXPECT_EQ(element.GetName(), u"ST5");
    EXPECT_EQ(element.GetRect(), (CRect{10, 20, 40, 28}));
    EXPECT_EQ(element.GetFocusOrder(), 2);
}

TEST(HMIFrame, LoadsTextsInTheOlderEightBitFormAndKeepsAStoredName)
{
    // Name and description as code-page texts; a name that is not HMI<n>
    // stays as the file brings it; no elements.
    CByteArray bytes;
    Put(bytes, {0x01, 0x00, 0x00, 0x00});
    Put(bytes, {0x04, 'M', 'a', 'i', 'n'});
    Put(bytes, {0x04, 0xBB, 0xAD, 0xC3, 0xE6}); // "画面"
    Put(bytes, {0x0A, 0x00, 0xFF, 0xFF, 0x09, 0x00});
    Put(bytes, {0x00, 0x00});
    CHMIFrame screen;
    Load(screen, bytes);
    EXPECT_EQ(screen.GetName(), u"Main");
    EXPECT_EQ(screen.GetDesc(), u"画面");
    EXPECT_EQ(screen.GetNumber(), 10);
    EXPECT_EQ(screen.GetNext(), 0xFFFF);
    EXPECT_EQ(screen.GetPrev(), 9);
    EXPECT_TRUE(screen.GetElementList().empty());
}

TEST(HMIFrame, DamagedStoredFormsLeaveTheScreenAsItWas)
{
    const CByteArray good = StoredScreen();
    std::vector<CByteArray> damaged;
    for (size_t length = 0; length < good.size(); ++length)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    // A null entry in the element list.
    CByteArray withNull(good.begin(), good.begin() + 28);
    Put(withNull, {0x00, 0x00});
    damaged.push_back(withNull);
    // A screen where an element belongs.
    CByteArray nested(good.begin(), good.begin() + 28);
    Put(nested, {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});
    PutAscii(nested, "CHMIFrame");
    nested.insert(nested.end(), good.begin(), good.begin() + 26);
    Put(nested, {0x00, 0x00});
    damaged.push_back(nested);
    // More elements than the data could hold.
    CByteArray tooMany = good;
    tooMany[26] = 0xFF;
    tooMany[27] = 0x7F;
    damaged.push_back(tooMany);

    for (const CByteArray& bytes : damaged) {
        CHMIFrame screen;
        screen.SetNumber(8);
        screen.SetDesc(u"keep");
        CGraphElement* lamp = Add(screen, kKindLed);
        EXPECT_THROW(Load(screen, bytes), CArchiveException) << bytes.size();
        EXPECT_EQ(screen.GetNumber(), 8);
        EXPECT_EQ(screen.GetName(), u"HMI8");
        EXPECT_EQ(screen.GetDesc(), u"keep");
        EXPECT_EQ(Elements(screen), std::vector<CGraphElement*>{lamp});
    }
}

TEST(HMIFrame, TaggedScreensAreCreatedByClassName)
{
    const CClassRegistry registry = MakeRegistry();
    EXPECT_EQ(registry.SchemaOf("CHMIFrame"), kScreenSchema);
    CHMIFrame screen;
    screen.SetNumber(12);
    screen.AddElement(std::make_unique<CTestTextElement>());
    screen.AddElement(std::make_unique<CTestTextElement>());
    CArchive out(registry);
    out.WriteObject(&screen);

    CArchive in(registry, out.Bytes());
    const std::unique_ptr<CHMIFrame> loaded = ReadObjectOf<CHMIFrame>(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded->GetName(), u"HMI12");
    ASSERT_EQ(loaded->GetElementList().size(), 2u);
    EXPECT_EQ(loaded->GetElementList()[1]->GetName(), u"ST1");
}

} // namespace
