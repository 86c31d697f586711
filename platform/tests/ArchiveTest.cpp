/*
 * Pins the archive's stored form to bytes worked out by hand and checks that reading gives back
 * what was written. Small classes and their registry feed the object tests, while texts, counts
 * and byte arrays go through an archive with an empty registry. Expected bytes are built without
 * the archive, so a mistake made alike in writing and reading still shows. Further tests give
 * malformed input, which must end in CArchiveException, and let a source deliver the data in
 * pieces of different sizes.
 */
#include "Archive.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Test classes: a leaf with one field and a holder with a nested list.
class Leaf : public CObject {
public:
    uint32_t value = 0;
    void Serialize(CArchive& ar) override { ar.Exchange(value); }
    const char* GetClassName() const override { return "CLeaf"; }
};

// Stores the same field as its base under another name, so only the class name in the archive
// tells the two apart.
class OtherLeaf : public Leaf {
public:
    const char* GetClassName() const override { return "COther"; }
};

class Holder : public CObject {
public:
    std::vector<std::unique_ptr<Leaf>> leaves;
    void Serialize(CArchive& ar) override { SerializeObjectList(ar, leaves); }
    const char* GetClassName() const override { return "CHold"; }
};

// The three schema numbers differ, so that a mixed-up one shows in the bytes. They are part of the
// hand-written sequences below, and changing one here breaks those.
CClassRegistry MakeRegistry()
{
    CClassRegistry registry;
    registry.Register("CLeaf", 3, [] { return std::make_unique<Leaf>(); });
    registry.Register("COther", 1, [] { return std::make_unique<OtherLeaf>(); });
    registry.Register("CHold", 2, [] { return std::make_unique<Holder>(); });
    return registry;
}

std::unique_ptr<Leaf> MakeLeaf(uint32_t value)
{
    auto leaf = std::make_unique<Leaf>();
    leaf->value = value;
    return leaf;
}

// Takes ints so that values such as 0xFF and characters such as 'C' can stand in one list without
// casts.
CByteArray Bytes(std::initializer_list<int> list)
{
    CByteArray out;
    for (int b : list)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

CByteArray StoredText(const CString& text)
{
    // Texts name no class, so an empty registry will do.
    const CClassRegistry registry;
    CArchive ar(registry);
    ar.WriteString(text);
    return ar.Bytes();
}

// The header bytes of a text of `length` UTF-16 units.
CByteArray TextHeader(uint32_t length)
{
    // These three bytes announce UTF-16; a text without them is read in the 8-bit form.
    CByteArray header = Bytes({0xFF, 0xFE, 0xFF});
    // One byte holds lengths up to 254, since 0xFF announces a longer form.
    if (length < 255) {
        header.push_back(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        // A length of 300 (0x012C) becomes FF 2C 01, low byte first.
        header.insert(header.end(), {0xFF, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)});
    } else {
        // From 0xFFFE on, 0xFFFF in the two-byte place announces four bytes: 0x10005 becomes FF FF
        // FF 05 00 01 00.
        header.insert(header.end(), {0xFF, 0xFF, 0xFF, static_cast<uint8_t>(length),
                                     static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                                     static_cast<uint8_t>(length >> 24)});
    }
    return header;
}

TEST(ArchiveText, SmallTextsHaveTheExactBytes)
{
    // An empty text still takes four bytes, the marker and a zero length.
    EXPECT_EQ(StoredText(u""), Bytes({0xFF, 0xFE, 0xFF, 0x00}));
    EXPECT_EQ(StoredText(u"AB"), Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42, 0x00}));
    // One Chinese character and one character outside the basic plane (a
    // surrogate pair counts two units).
    EXPECT_EQ(StoredText(u"中\U0001F600"),
              Bytes({0xFF, 0xFE, 0xFF, 0x03, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(ArchiveText, LengthFormsAtTheirLimits)
{
    const CClassRegistry registry;
    // Lengths on both sides of each change of form: 254 and 255, then 0xFFFD and 0xFFFE.
    for (uint32_t length : {1u, 254u, 255u, 0xFFFDu, 0xFFFEu, 0x10005u}) {
        SCOPED_TRACE(length);
        const CString text(u'x', static_cast<int>(length));
        const CByteArray bytes = StoredText(text);
        const CByteArray header = TextHeader(length);
        // The length counts units of two bytes: 255 units give a header of 6 bytes and 510 bytes
        // of text, 516 in all.
        ASSERT_EQ(bytes.size(), header.size() + 2 * length);
        EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
        // The unit 0x0078 is stored low byte first.
        EXPECT_EQ(bytes[header.size()], 'x');
        EXPECT_EQ(bytes[header.size() + 1], 0);

        CArchive in(registry, bytes);
        EXPECT_EQ(in.ReadString(), text);
        // Nothing left over shows that the reader took the same form of the length as the writer.
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(ArchiveText, EightBitFormIsReadFromTheChineseCodePage)
{
    const CClassRegistry registry;
    // Length 4, then "中文" in GBK.
    CArchive in(registry, Bytes({0x04, 0xD6, 0xD0, 0xCE, 0xC4}));
    // In this form the length counts bytes and not characters: four bytes give two characters.
    EXPECT_EQ(in.ReadString(), CString(u"中文"));
}

TEST(ArchiveCount, ShortAndLongForms)
{
    const CClassRegistry registry;
    CArchive out(registry);
    out.WriteCount(0);
    out.WriteCount(0xFFFE);
    out.WriteCount(0xFFFF);
    // 0xFFFF announces a count of four bytes, so the count 0xFFFF itself needs the long form: FF
    // FF, then FF FF 00 00. Unlike the length of a text, 0xFFFE still fits the short form.
    EXPECT_EQ(out.Bytes(), Bytes({0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CArchive in(registry, out.Bytes());
    EXPECT_EQ(in.ReadCount(), 0u);
    EXPECT_EQ(in.ReadCount(), 0xFFFEu);
    EXPECT_EQ(in.ReadCount(), 0xFFFFu);
}

TEST(ArchiveByteArray, CountThenBytes)
{
    const CClassRegistry registry;
    CArchive out(registry);
    out.WriteByteArray(Bytes({0xAA, 0xBB, 0xCC}));
    // The count is stored like any other, here as 03 00, with the bytes directly after it.
    EXPECT_EQ(out.Bytes(), Bytes({0x03, 0x00, 0xAA, 0xBB, 0xCC}));
    CArchive in(registry, out.Bytes());
    EXPECT_EQ(in.ReadByteArray(), Bytes({0xAA, 0xBB, 0xCC}));
}

// Holder{Leaf 7, Leaf 8}, then Leaf 9, then null, then COther 10, all in one
// archive: the running index is shared by classes and objects, and each
// object takes its index before its own data, so the nested leaves number
// after their holder.
const CByteArray kTaggedSequence = Bytes({
    0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'H', 'o', 'l', 'd', // class CHold = 1, holder = 2
    0x02, 0x00,                                                   // two leaves
    0xFF, 0xFF, 0x03, 0x00, 0x05, 0x00, 'C', 'L', 'e', 'a', 'f', // class CLeaf = 3, leaf = 4
    0x07, 0x00, 0x00, 0x00,
    0x03, 0x80, 0x08, 0x00, 0x00, 0x00,                          // CLeaf again, leaf = 5
    0x03, 0x80, 0x09, 0x00, 0x00, 0x00,                          // top-level leaf = 6
    0x00, 0x00,                                                   // null
    0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'O', 't', 'h', 'e', 'r', // class COther = 7
    0x0A, 0x00, 0x00, 0x00,
});

TEST(ArchiveObjects, TagsAndRunningIndexMatchHandComputedBytes)
{
    const CClassRegistry registry = MakeRegistry();
    Holder holder;
    holder.leaves.push_back(MakeLeaf(7));
    holder.leaves.push_back(MakeLeaf(8));
    const auto leaf = MakeLeaf(9);
    OtherLeaf other;
    other.value = 10;

    CArchive out(registry);
    // The order of these four calls fixes the running index of each class and object, so it must
    // stay that of kTaggedSequence.
    out.WriteObject(&holder);
    out.WriteObject(leaf.get());
    out.WriteObject(nullptr);
    out.WriteObject(&other);
    EXPECT_EQ(out.Bytes(), kTaggedSequence);

    // A new archive starts its index anew, and the first writing must leave nothing behind in the
    // objects that would turn the second into references.
    CArchive again(registry);
    again.WriteObject(&holder);
    again.WriteObject(leaf.get());
    again.WriteObject(nullptr);
    again.WriteObject(&other);
    EXPECT_EQ(again.Bytes(), out.Bytes()) << "writing the same objects twice must give the same bytes";
}

TEST(ArchiveObjects, ReadingRebuildsTheObjects)
{
    const CClassRegistry registry = MakeRegistry();
    CArchive in(registry, kTaggedSequence);
    // Objects are read in the order they were written. Reading the holder also counts the indices
    // of its leaves, which the next leaf needs to find class 3 by its tag 0x8003.
    auto holder = ReadObjectOf<Holder>(in);
    ASSERT_EQ(holder->leaves.size(), 2u);
    EXPECT_EQ(holder->leaves[0]->value, 7u);
    EXPECT_EQ(holder->leaves[1]->value, 8u);
    EXPECT_EQ(ReadObjectOf<Leaf>(in)->value, 9u);
    // The null tag is a valid entry: it gives a null pointer and no error.
    EXPECT_EQ(in.ReadObject(), nullptr);
    auto other = in.ReadObject();
    // The reader must make the class named in the data and not its base; the static_cast below
    // relies on this check.
    ASSERT_NE(dynamic_cast<OtherLeaf*>(other.get()), nullptr);
    EXPECT_EQ(static_cast<OtherLeaf*>(other.get())->value, 10u);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveObjects, LargeClassIndexUsesTheLongTag)
{
    // Pad the running index past 0x7FFF with one class and many leaves, then
    // write a second class and an object of it again.
    CClassRegistry registry = MakeRegistry();
    Holder holder;
    // The holder's class is 1, the holder 2, CLeaf 3, and the leaves run from 4 to 0x8003. The
    // next index, 0x8004, no longer fits a 16-bit tag that uses its top bit to mark a class.
    for (int i = 0; i < 0x8000; ++i)
        holder.leaves.push_back(MakeLeaf(0));
    OtherLeaf first, second;
    CArchive out(registry);
    out.WriteObject(&holder);
    out.WriteObject(&first);  // class COther takes index 0x8004
    // Marks the end of the first two objects, so that only the bytes of `second` are compared.
    const size_t before = out.Bytes().size();
    out.WriteObject(&second);
    const CByteArray tail(out.Bytes().begin() + static_cast<std::ptrdiff_t>(before), out.Bytes().end());
    // FF 7F announces a tag of four bytes. It is 0x80008004, the class index 0x8004 with the top
    // bit set, low byte first; the last four bytes are the value 0.
    EXPECT_EQ(tail, Bytes({0xFF, 0x7F, 0x04, 0x80, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}));

    CArchive in(registry, out.Bytes());
    // The reader must count its indices just as the writer did, or the long tag would name
    // something other than COther.
    EXPECT_EQ(ReadObjectOf<Holder>(in)->leaves.size(), 0x8000u);
    ReadObjectOf<OtherLeaf>(in);
    ReadObjectOf<OtherLeaf>(in);
    EXPECT_EQ(in.Remaining(), 0u);
}

// One row of the error table. PrintTo lets a failure show the words of `what` instead of the raw
// bytes.
struct BadInput {
    const char* what;
    CByteArray bytes;
    friend void PrintTo(const BadInput& input, std::ostream* os) { *os << input.what; }
};

class ArchiveErrors : public testing::TestWithParam<BadInput> {};

TEST_P(ArchiveErrors, RaiseTheArchiveError)
{
    const CClassRegistry registry = MakeRegistry();
    CArchive in(registry, GetParam().bytes);
    // Every row is read as a Holder, so a well-formed CLeaf at the top is an error as well.
    EXPECT_THROW(ReadObjectOf<Holder>(in), CArchiveException);
}

// The rows start from a valid beginning where they can, so that the reader gets as far as the
// spoiled place. In the holder rows CHold is class 1 and the holder object 2: the tag 0x8002
// therefore names an object where a class is needed, and 0x8001 puts a CHold into a list of
// leaves. The count in "list count beyond the data" is 0x7FFFFFFF with no entry after it, and
// "truncated object data" stops after two of a leaf's four bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveErrors,
    testing::Values(
        BadInput{"unknown class", Bytes({0xFF, 0xFF, 0x02, 0x00, 0x04, 0x00, 'C', 'B', 'a', 'd', 0x00, 0x00})},
        BadInput{"schema mismatch", Bytes({0xFF, 0xFF, 0x09, 0x00, 0x05, 0x00, 'C', 'H', 'o', 'l', 'd', 0x00, 0x00})},
        BadInput{"undefined class index", Bytes({0x05, 0x80, 0x00, 0x00})},
        BadInput{"index of an object, not a class",
                 Bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'H', 'o', 'l', 'd', 0x01, 0x00, 0x02, 0x80, 0x00,
                        0x00})},
        BadInput{"back-reference", Bytes({0x01, 0x00})},
        BadInput{"wrong class in a list",
                 Bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'H', 'o', 'l', 'd', 0x01, 0x00, 0x01, 0x80, 0x00,
                        0x00})},
        BadInput{"null entry in a list",
                 Bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'H', 'o', 'l', 'd', 0x01, 0x00, 0x00, 0x00})},
        BadInput{"wrong class at the top", Bytes({0xFF, 0xFF, 0x03, 0x00, 0x05, 0x00, 'C', 'L', 'e', 'a', 'f',
                                                  0x01, 0x00, 0x00, 0x00})},
        BadInput{"list count beyond the data",
                 Bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'H', 'o', 'l', 'd', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0x7F})},
        BadInput{"truncated class name", Bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'H'})},
        BadInput{"truncated object data",
                 Bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'H', 'o', 'l', 'd', 0x01, 0x00, 0xFF, 0xFF, 0x03,
                        0x00, 0x05, 0x00, 'C', 'L', 'e', 'a', 'f', 0x07, 0x00})},
        BadInput{"empty data", Bytes({})}),
    [](const testing::TestParamInfo<BadInput>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "unknown class"
        // becomes "unknown_class". The rows need names that still differ after this.
        std::string name = info.param.what;
        for (auto& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ArchiveText, TextsAndNumbersReadInSequenceFromHandComputedBytes)
{
    const CClassRegistry registry;
    CArchive in(registry, Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x2D, 0x4E, // "A中"
                                 0xFF, 0xFE, 0xFF, 0x00,                         // ""
                                 0x78, 0x56, 0x34, 0x12,                         // 0x12345678
                                 0x02, 0x41, 0x42,                               // "AB", 8-bit form
                                 0xFE, 0xFF, 0xFF, 0x80}));                      // 0x80FFFFFE, negative
    // The reads must follow the order of the bytes, as the data does not say which type comes
    // next. The two forms of text may be mixed, since the marker is looked for at each text.
    EXPECT_EQ(in.ReadString(), CString(u"A中"));
    EXPECT_EQ(in.ReadString(), CString());
    EXPECT_EQ(in.ReadU32(), 0x12345678u);
    EXPECT_EQ(in.ReadString(), CString(u"AB"));
    // The top bit is set, so the same four bytes give a negative number when read as signed.
    EXPECT_EQ(in.ReadI32(), static_cast<int32_t>(0x80FFFFFEu));
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveText, LengthBeyondTheDataIsAnError)
{
    const CClassRegistry registry;
    // In turn: five units announced and one there; a four-byte length of 0x7FFFFFFF with no text
    // at all; an 8-bit text of nine bytes with one there; and a marker cut off after two of its
    // three bytes.
    for (const CByteArray& bytes : {Bytes({0xFF, 0xFE, 0xFF, 0x05, 0x41, 0x00}),
                                    Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
                                    Bytes({0x09, 0x41}), Bytes({0xFF, 0xFE})}) {
        CArchive in(registry, bytes);
        EXPECT_THROW(in.ReadString(), CArchiveException);
    }
}

} // namespace

namespace {

// The error names what was wrong and where, apart and together.
TEST(ArchiveErrorText, CauseAndOffsetOfAShortRead)
{
    const CClassRegistry registry;
    CArchive in(registry, Bytes({0x09, 0x41})); // a text of 9 bytes with 1 byte after the length
    try {
        in.ReadString();
        FAIL() << "no error";
    } catch (const CArchiveException& error) {
        // Cause() is the bare reason, while what() adds the place to it.
        EXPECT_EQ(error.Cause(), "unexpected end of data");
        ASSERT_TRUE(error.HasOffset());
        // The offset is where the refused read began, just after the length byte, and not the end
        // of the data at 2.
        EXPECT_EQ(error.Offset(), 1u);
        EXPECT_STREQ(error.what(), "unexpected end of data (at byte 1)");
    }
    // An error made from a reason alone has no place to report.
    const CArchiveException plain("bytes left over");
    EXPECT_EQ(plain.Cause(), "bytes left over");
    EXPECT_FALSE(plain.HasOffset());
}

} // namespace

namespace {

// A source that hands out `bytes` at most `step` at a time, counting how
// often it was asked.
struct PieceSource {
    CByteArray bytes;
    // The most bytes one call hands out, however many are asked for.
    size_t step;
    // How many bytes have been handed out so far, and so the position of the next one.
    size_t given = 0;
    int calls = 0;

    // The function returned holds a pointer to this object, so the PieceSource must stay where it
    // is for as long as an archive reads from it.
    ArchiveSource Source()
    {
        return [this](uint8_t* into, size_t count) {
            ++calls;
            // The smallest of what is asked for, the step and what is left. Ten bytes with a step
            // of 3 come as 3, 3, 3 and 1; after that the answer is 0, which means the end.
            const size_t n = std::min({count, step, bytes.size() - given});
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(given), n, into);
            given += n;
            return n;
        };
    }
};

// Texts, numbers and byte arrays enough for several pieces of the reading
// archive, with a text and a byte array each longer than one piece.
CByteArray ManyFields()
{
    // Writes the fields in the order in which ReadManyFields takes them; the two loops must be
    // changed together.
    const CClassRegistry registry;
    CArchive out(registry);
    for (int i = 0; i < 6000; ++i) {
        out.WriteString(CString::Format(u"text %d 中", i));
        // The multiplication wraps around in 32 bits, which is defined for unsigned numbers, and
        // spreads the values over all four bytes.
        out.WriteU32(static_cast<uint32_t>(i) * 2654435761u);
        // True for i = 1 and i = 4001; each of these texts takes 80000 bytes after its header.
        if (i % 4000 == 1)
            out.WriteString(CString(std::u16string(40000, static_cast<char16_t>(u'a' + i % 26))));
        // True for i = 2 and i = 5002, each time adding 70000 bytes.
        if (i % 5000 == 2)
            out.WriteByteArray(CByteArray(70000, static_cast<uint8_t>(i)));
    }
    return out.Bytes();
}

void ReadManyFields(CArchive& in)
{
    for (int i = 0; i < 6000; ++i) {
        // ASSERT stops at the first difference, as all later reads would be out of step. It leaves
        // only this helper, and the calling test goes on.
        ASSERT_EQ(in.ReadString(), CString::Format(u"text %d 中", i));
        ASSERT_EQ(in.ReadU32(), static_cast<uint32_t>(i) * 2654435761u);
        if (i % 4000 == 1) {
            ASSERT_EQ(in.ReadString(), CString(std::u16string(40000, static_cast<char16_t>(u'a' + i % 26))));
        }
        if (i % 5000 == 2) {
            ASSERT_EQ(in.ReadByteArray(), CByteArray(70000, static_cast<uint8_t>(i)));
        }
    }
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveSource, ReadsWhatTheBytesHoldWhateverThePiecesTheSourceGives)
{
    const CByteArray bytes = ManyFields();
    // Makes sure that the data really spans several pieces, without which the test would show
    // little.
    ASSERT_GT(bytes.size(), 4u * 65536u);
    const CClassRegistry registry;
    // The steps go from more than the whole data in one call down to one byte at a time. 4093 is
    // odd, so its pieces also end in the middle of units and numbers.
    for (size_t step : {size_t{1} << 30, size_t{65536}, size_t{4093}, size_t{1}}) {
        SCOPED_TRACE(step);
        PieceSource source{bytes, step};
        // The archive is told the full size beforehand and fetches the bytes from the source as it
        // reads.
        CArchive in(registry, bytes.size(), source.Source());
        ReadManyFields(in);
        EXPECT_EQ(source.given, bytes.size());
    }
    // Whole pieces are asked for, not one field at a time.
    PieceSource source{bytes, size_t{1} << 30};
    CArchive in(registry, bytes.size(), source.Source());
    ReadManyFields(in);
    // There are more than 12000 fields, so asking for each one singly would go far beyond this
    // limit.
    EXPECT_LT(source.calls, 40);
}

TEST(ArchiveSource, DataEndingBeforeItsSizeFailsWhereTheReadCrossesTheEnd)
{
    // "A中" then 0x12345678, but the source stops after the text and two
    // bytes of the number, three bytes short of the size it announced.
    const CByteArray bytes = Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x2D, 0x4E, 0x78, 0x56});
    const CClassRegistry registry;
    PieceSource source{bytes, 3};
    // The archive is told 12 bytes while the source holds 10, so the lack shows only when the
    // source runs dry.
    CArchive in(registry, bytes.size() + 2, source.Source());
    EXPECT_EQ(in.ReadString(), CString(u"A中"));
    try {
        in.ReadU32();
        FAIL() << "no error";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.Cause(), "unexpected end of data");
        // The text takes bytes 0 to 7, so the number begins at 8; the error gives its start and
        // not the place where the data ends.
        EXPECT_EQ(error.Offset(), 8u);
    }
    // What the source did give can still be read.
    EXPECT_EQ(in.Remaining(), 2u);
    EXPECT_EQ(in.ReadU16(), 0x5678u);
}

TEST(ArchiveSkip, PassesOverExactlyTheGivenBytes)
{
    // The stored form of an empty text, so SkipIf passes over an empty text without building it.
    const uint8_t empty[] = {0xFF, 0xFE, 0xFF, 0x00};
    const CClassRegistry registry;
    // Twelve bytes: an empty text (4), the text "A" (6) and the beginning of a marker (2).
    CArchive in(registry, Bytes({0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00, 0xFF, 0xFE}));
    EXPECT_TRUE(in.SkipIf(empty, sizeof empty));
    EXPECT_EQ(in.Remaining(), 8u);
    // "A": the same header but one byte: nothing is passed over.
    EXPECT_FALSE(in.SkipIf(empty, sizeof empty));
    EXPECT_EQ(in.Remaining(), 8u);
    // Reads correctly only if the failed match left the position at the start of the marker.
    EXPECT_EQ(in.ReadString(), CString(u"A"));
    // Fewer bytes left than asked for: no match and no error.
    EXPECT_FALSE(in.SkipIf(empty, sizeof empty));
    // The two bytes left do agree with the start of `empty`, but a match needs all four.
    EXPECT_EQ(in.Remaining(), 2u);
}

} // namespace
