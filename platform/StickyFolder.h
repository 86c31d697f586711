// The rule by which the system distrusts an entry of a shared sticky folder
// (such as /tmp): anybody else who may write into the folder may have put
// the entry there for another user's program to follow, read or write.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// Whether `user` may trust `entry` (as lstat gives it) of `folder`: always,
// unless the folder is sticky and one of the `writers` bits of its mode is
// set; then only when the entry belongs to the user or to the folder's
// owner. The system follows links by S_IWOTH alone; it guards regular files,
// at its stricter setting, by S_IWGRP | S_IWOTH.
bool TrustedInStickyFolder(const struct stat& folder, const struct stat& entry, uid_t user, mode_t writers);
