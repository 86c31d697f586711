// The display languages of a project: each a LANGID with the font face in
// which texts of that language are rasterised for the panel.
#pragma once

#include "Archive.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLangDefineItem : public CObject {
public:
    uint16_t m_nLangId = 0;
    CString m_strFontFace;

    void Serialize(CArchive& ar) override;
    const char* GetClassName() const override { return "CLangDefineItem"; }
};

class CLangDefine : public CObject {
public:
    // One item: the system default language with its default face.
    CLangDefine();

    std::vector<std::unique_ptr<CLangDefineItem>> m_Items;

    // The face of language `index`; past the list, the default face.
    CString GetFontName(int index) const;
    // The LANGID of language `index`; past the list, the system default.
    uint16_t GetLangId(int index) const;

    void Serialize(CArchive& ar) override;
    const char* GetClassName() const override { return "CLangDefine"; }
};

// Registers the language item class for reading archives (the language
// list itself is stored in place by its owner, without a class tag).
void RegisterLanguageClasses(CClassRegistry& registry);
