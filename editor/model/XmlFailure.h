// Whether a reader of the catalogues' XML files tells the user of a file
// that does not load, or leaves that to its caller (who says more: what the
// file was needed for).
#pragma once

enum class XmlFailure { Report, Quiet };
