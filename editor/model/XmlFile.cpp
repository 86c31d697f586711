#include "XmlFile.h"

#include "CodePage.h"
#include "FileErrors.h"
#include "Messages.h"
#include "Paths.h"
#include "TranslatedText.h"
#include "ValueText.h"

#include <cctype>
#include <string>

namespace {

// Catalogue files are small; anything larger is not one of them.
constexpr size_t kMaxXmlFileBytes = size_t{4} << 20;

// An encoding name longer than this is not one; the message shows its start.
constexpr int kMaxShownEncoding = 40;

// Tells the user why the file did not load (a sentence naming it), unless
// the caller says it itself.
void ReportLoadFailure(const CString& text, XmlFailure failure)
{
    if (failure == XmlFailure::Report)
        ShowMessage(text, MessageButtons::Ok, MessageIcon::Error);
}

// The file's content could not be taken as XML, for `reason`.
void ReportBadContent(const CString& path, const CString& reason, XmlFailure failure)
{
    ReportLoadFailure(FileFailureText(FileAction::Read, path, reason), failure);
}

// `format` (marked for "XmlFile") with the declared encoding's name.
CString EncodingReason(const char* format, const std::string& declared)
{
    return CString::Format(TranslatedText("XmlFile", format).Str(),
                           CString::FromUtf8(declared).Left(kMaxShownEncoding));
}

// Where in UTF-8 `text` the byte `offset` lies: its line and its column in
// characters, both from 1.
void LineAndColumn(std::string_view text, size_t offset, int& line, int& column)
{
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column; // a character starts here; continuation bytes do not count
        }
    }
}

CString OneRootReason()
{
    return TranslatedText("XmlFile", "XML应当有且只有一个根元素");
}

// Why pugixml refused `source`: where, when the offset it gives counts the
// bytes parsed (UTF-8, as almost every catalogue file is).
CString ParseReason(std::string_view source, const pugi::xml_parse_result& result)
{
    if (result.status == pugi::status_no_document_element)
        return OneRootReason();
    if (result.encoding != pugi::encoding_utf8 || result.offset < 0 ||
        static_cast<size_t>(result.offset) > source.size())
        return TranslatedText("XmlFile", "XML有误");
    int line = 0;
    int column = 0;
    LineAndColumn(source, static_cast<size_t>(result.offset), line, column);
    return CString::Format(TranslatedText("XmlFile", "第 %d 行第 %d 列的XML有误").Str(), line, column);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The encoding named by an XML declaration at the very start of 8-bit data;
// empty when there is no declaration or it names none.
std::string DeclaredEncoding(std::string_view bytes)
{
    if (!bytes.starts_with("<?xml"))
        return std::string();
    const size_t end = bytes.find("?>");
    const std::string_view declaration = bytes.substr(0, end);
    const size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return std::string();
    size_t pos = key + 8;
    while (pos < declaration.size() && (declaration[pos] == ' ' || declaration[pos] == '\t' ||
                                        declaration[pos] == '\r' || declaration[pos] == '\n'))
        ++pos;
    if (pos >= declaration.size() || declaration[pos] != '=')
        return std::string();
    ++pos;
    while (pos < declaration.size() && (declaration[pos] == ' ' || declaration[pos] == '\t'))
        ++pos;
    if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\''))
        return std::string();
    const char quote = declaration[pos++];
    const size_t close = declaration.find(quote, pos);
    if (close == std::string_view::npos)
        return std::string();
    return std::string(declaration.substr(pos, close - pos));
}

// Well-formed XML has exactly one root element.
bool HasOneRoot(const pugi::xml_document& document)
{
    int elements = 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element)
            ++elements;
    return elements == 1;
}

bool StartsWithBom(std::string_view bytes)
{
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

bool IsWhite(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

bool LoadXmlBytes(std::string_view bytes, const CString& path, pugi::xml_document& document, XmlFailure failure)
{
    document.reset();
    pugi::xml_encoding encoding = pugi::encoding_auto;
    std::string transcoded;
    std::string_view source = bytes;
    if (!StartsWithBom(bytes)) {
        const std::string declared = Lower(DeclaredEncoding(bytes));
        if (!declared.empty() && declared != "utf-8" && declared != "utf8") {
            if (declared.starts_with("utf-16") || declared.starts_with("utf-32") ||
                declared.starts_with("ucs-")) {
                // A wide encoding declared over 8-bit data: no such file reads.
                ReportBadContent(
                    path, EncodingReason(KQ_TRANSLATE_NOOP("XmlFile", "声明的编码“%s”与文件的内容不符"), declared),
                    failure);
                return false;
            }
            // GB2312 files in the wild hold GBK characters; GBK reads both.
            const std::string codePage =
                (declared == "gb2312" || declared == "gb_2312-80" || declared == "euc-cn") ? "GBK" : declared;
            if (!IsKnownCodePage(codePage.c_str())) {
                ReportBadContent(path, EncodingReason(KQ_TRANSLATE_NOOP("XmlFile", "声明的编码“%s”无法识别"), declared),
                                 failure);
                return false;
            }
            transcoded = DecodeCodePage(bytes, codePage.c_str()).ToUtf8();
            source = transcoded;
            encoding = pugi::encoding_utf8;
        }
    }
    const pugi::xml_parse_result result =
        document.load_buffer(source.data(), source.size(), pugi::parse_default, encoding);
    if (!result || !HasOneRoot(document)) {
        document.reset();
        ReportBadContent(path, result ? OneRootReason() : ParseReason(source, result), failure);
        return false;
    }
    return true;
}

bool LoadXmlFile(const CString& path, pugi::xml_document& document, XmlFailure failure)
{
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(path, bytes, error, kMaxXmlFileBytes)) {
        document.reset();
        ReportLoadFailure(error, failure); // names the file and why
        return false;
    }
    return LoadXmlBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path,
                        document, failure);
}

pugi::xml_node XmlRoot(const pugi::xml_document& document)
{
    return document.document_element();
}

CString GetXmlAttrText(pugi::xml_node node, const char* name)
{
    return CString::FromUtf8(node.attribute(name).value());
}

CString GetXmlText(pugi::xml_node node)
{
    std::string utf8;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            utf8 += child.value();
    CString text = CString::FromUtf8(utf8);
    int first = 0;
    int last = text.GetLength();
    while (first < last && IsWhite(text[first]))
        ++first;
    while (last > first && IsWhite(text[last - 1]))
        --last;
    return text.Mid(first, last - first);
}

CString GetXmlChildText(pugi::xml_node node, const char* child)
{
    return GetXmlText(node.child(child));
}

int XmlTextToInt(const CString& text)
{
    return ParseLong32(text, 10);
}

int GetXmlAttrInt(pugi::xml_node node, const char* name)
{
    return XmlTextToInt(GetXmlAttrText(node, name));
}

int GetXmlTextInt(pugi::xml_node node)
{
    return XmlTextToInt(GetXmlText(node));
}

int GetXmlChildInt(pugi::xml_node node, const char* child)
{
    return GetXmlTextInt(node.child(child));
}

bool XmlAttrEquals(pugi::xml_node node, const char* name, const CString& text)
{
    CString value = GetXmlAttrText(node, name);
    CString wanted = text;
    return value.MakeUpper() == wanted.MakeUpper();
}
