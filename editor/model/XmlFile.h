// Reading the XML files of the catalogues (PLC protocols, panel models).
//
// A missing element or attribute reads as the empty text, and every number
// conversion turns the empty text into 0, so the readers never test for
// presence. Files whose XML declaration names an 8-bit code page other than
// UTF-8 (GB2312 and the like) are decoded with that code page first.
#pragma once

#include "CString.h"
#include "XmlFailure.h"

#include <pugixml.hpp>

// Loads and parses the file at `path` into `document`. On failure shows
// (unless Quiet) one message in the interface language naming the file and
// why: the system's reason it cannot be read, or what is wrong with its XML
// (FileFailureText); returns false, and `document` is then empty.
bool LoadXmlFile(const CString& path, pugi::xml_document& document, XmlFailure failure = XmlFailure::Report);
// The same from bytes already read; `path` only names the file in the
// message.
bool LoadXmlBytes(std::string_view bytes, const CString& path, pugi::xml_document& document,
                  XmlFailure failure = XmlFailure::Report);

// The root element of a loaded document (an empty node when there is none).
pugi::xml_node XmlRoot(const pugi::xml_document& document);

// The attribute's text; empty when the node or the attribute is missing.
CString GetXmlAttrText(pugi::xml_node node, const char* name);
// The element's own text (its text and CDATA children together), without
// the white space around it; empty when the node is missing.
CString GetXmlText(pugi::xml_node node);
// GetXmlText of the first child element of that name.
CString GetXmlChildText(pugi::xml_node node, const char* child);

// The text as a leading decimal integer: optional white space and sign, then
// digits up to the first other character, saturated to 32 bits; 0 when
// there are no digits.
int XmlTextToInt(const CString& text);
int GetXmlAttrInt(pugi::xml_node node, const char* name);
int GetXmlTextInt(pugi::xml_node node);
int GetXmlChildInt(pugi::xml_node node, const char* child);
// True when the attribute's text equals `text`, both taken in upper case.
bool XmlAttrEquals(pugi::xml_node node, const char* name, const CString& text);
