// The rules of a sticky folder (such as /tmp), where everybody who may write
// into the folder may add entries, but only their owners may take them away.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// The rule by which the system distrusts an entry of a shared sticky folder:
// anybody else who may write into the folder may have put the entry there
// for another user's program to follow, read or write.
//
// Whether `user` may trust `entry` (as lstat gives it) of `folder`: always,
// unless the folder is sticky and one of the `writers` bits of its mode is
// set; then only when the entry belongs to the user or to the folder's
// owner. The system follows links by S_IWOTH alone; it guards regular files,
// at its stricter setting, by S_IWGRP | S_IWOTH.
bool TrustedInStickyFolder(const struct stat& folder, const struct stat& entry, uid_t user, mode_t writers);

// Whether `user` may remove `entry` of `folder`, or rename another entry
// over it: always, unless the folder is sticky; then only when the entry or
// the folder belongs to the user. The system lets the superuser do so
// anyway; asked for the superuser, this keeps the rule, so that a program
// run as root leaves another user's file in a shared folder alone too.
bool MayReplaceInStickyFolder(const struct stat& folder, const struct stat& entry, uid_t user);
