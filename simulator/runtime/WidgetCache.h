// The element objects of the screen shown, found by key (the offset of the
// element's block in the image): five buckets chosen by key modulo 5, each
// an intrusive list; a new entry goes to the front of its bucket. The cache
// does not own the objects; each embeds a CCacheLink with itself as owner.
#pragma once

#include "IntrusiveList.h"

#include <cstdint>

class CCacheLink : public CListNode {
public:
    explicit CCacheLink(void* owner) : CListNode(owner) {}
    int32_t Key() const { return m_nKey; }

private:
    friend class CWidgetCache;
    int32_t m_nKey = 0;
};

class CWidgetCache {
public:
    static constexpr int kBucketCount = 5;

    // Enters the link's owner under `key`; false when the link is already
    // in a list.
    bool Add(CCacheLink& link, int32_t key);
    // The owner of the entry with this key, null when there is none.
    void* Find(int32_t key) const;
    CCacheLink* FindLink(int32_t key) const;
    // Unlinks the entry; false when it is not in this cache.
    bool Remove(CCacheLink& link);

    size_t Count() const;
    const CIntrusiveList& Bucket(int index) const { return m_buckets[index]; }
    static int BucketOf(int32_t key);

private:
    CIntrusiveList m_buckets[kBucketCount];
};

// The element cache of the current runtime.
CWidgetCache& GetWidgetCache();
