/*
 * Maps an element kind to a newly made property page, which its parent widget owns and deletes.
 */
#include "ElementPages.h"

#include "BarGEPage.h"
#include "DynamicTextPage.h"
#include "AsciiGEPage.h"
#include "EventListGEPage.h"
#include "FunckeyGEPage.h"
#include "GraphElement.h"
#include "LedGEPage.h"
#include "PictureGEPage.h"
#include "PropPage.h"
#include "RegisterGEPage.h"
#include "TrendGEPage.h"
#include "StaticTextPage.h"

namespace {

// The dialog template of each kind's page: it names the page to the tests
// and to the help.
int PageTemplateId(int kind)
{
    // These numbers repeat the page classes' own ids, for example 245 is CDynamicTextPage::IDD, so
    // a change must be made in both places.
    switch (kind) {
    case kKindLed: return 153;
    case kKindFunckey: return 176;
    case kKindStaticText: return 159;
    case kKindDynamicText: return 245;
    case kKindRegister: return 184;
    case kKindBar: return 237;
    case kKindTrend: return 239;
    case kKindPicture: return 137;
    case kKindAscii: return 242;
    case kKindEventList: return 244;
    default: return 0;
    }
}

} // namespace

CPropPage* CreateElementPage(int kind, QWidget* parent)
{
    // A kind that gets its own page class needs a case here; without one it falls to the plain
    // page below.
    switch (kind) {
    // One line per page class: case kKindXxx: return new CXxxPage(parent);
    case kKindRegister: return new CRegisterGEPage(parent);
    case kKindBar: return new CBarGEPage(parent);
    case kKindTrend: return new CTrendGEPage(parent);
    case kKindStaticText: return new CStaticTextPage(parent);
    case kKindDynamicText: return new CDynamicTextPage(parent);
    case kKindAscii: return new CAsciiGEPage(parent);
    case kKindEventList: return new CEventListGEPage(parent);
    case kKindLed: return new CLedGEPage(parent);
    case kKindPicture: return new CPictureGEPage(parent);
    case kKindFunckey: return new CFunckeyGEPage(parent);
    // An unknown kind still gets a page, a CPropPage with template id 0, so the caller need not
    // handle a missing one.
    default: return new CPropPage(PageTemplateId(kind), parent);
    }
}
