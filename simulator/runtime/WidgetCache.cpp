/*
 * Hashes entries into buckets by key; the key that Add writes into the link decides which bucket
 * FindLink walks and Remove goes to.
 */
#include "WidgetCache.h"

#include "Runtime.h"

int CWidgetCache::BucketOf(int32_t key)
{
    // Keys are image offsets and never negative; a damaged one still lands
    // in a bucket.
    const int bucket = static_cast<int>(key % kBucketCount);
    // The remainder takes the sign of the key: -7 % 5 is -2, and adding 5 gives bucket 3.
    return bucket < 0 ? bucket + kBucketCount : bucket;
}

bool CWidgetCache::Add(CCacheLink& link, int32_t key)
{
    // Checked before the key is written: a new key on a linked entry could send Remove to the
    // wrong bucket.
    if (link.List())
        return false;
    link.m_nKey = key;
    return m_buckets[BucketOf(key)].PushFront(link);
}

CCacheLink* CWidgetCache::FindLink(int32_t key) const
{
    const CIntrusiveList& bucket = m_buckets[BucketOf(key)];
    for (CListNode* node = bucket.First(); node; node = bucket.Next(*node)) {
        auto* link = static_cast<CCacheLink*>(node);
        if (link->m_nKey == key)
            return link;
    }
    return nullptr;
}

void* CWidgetCache::Find(int32_t key) const
{
    CCacheLink* link = FindLink(key);
    return link ? link->Owner() : nullptr;
}

bool CWidgetCache::Remove(CCacheLink& link)
{
    return m_buckets[BucketOf(link.m_nKey)].Remove(link);
}

size_t CWidgetCache::Count() const
{
    size_t count = 0;
    for (const CIntrusiveList& bucket : m_buckets)
        count += bucket.Count();
    return count;
}

CWidgetCache& GetWidgetCache()
{
    return CRuntime::Current().Manager<CWidgetCache>();
}
