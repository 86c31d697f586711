/*
 * Both rules are decided from the mode bits and owner ids in the given stat results, without
 * asking the system anything.
 */
#include "StickyFolder.h"

bool TrustedInStickyFolder(const struct stat& folder, const struct stat& entry, uid_t user, mode_t writers)
{
    if (!(folder.st_mode & S_ISVTX) || !(folder.st_mode & writers))
        return true;
    // Root's file in root's /tmp passes for every user.
    return entry.st_uid == user || entry.st_uid == folder.st_uid;
}

bool MayReplaceInStickyFolder(const struct stat& folder, const struct stat& entry, uid_t user)
{
    return !(folder.st_mode & S_ISVTX) || entry.st_uid == user || folder.st_uid == user;
}
