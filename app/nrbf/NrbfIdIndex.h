// Finds what an object id of a record file stands for. Writers number objects from 1 upwards,
// so the ids of a file are small and dense and a plain table indexed by id serves nearly every
// lookup without hashing; the rare id beyond the table (any int32 is legal) goes to a hash map.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class NrbfIdIndex {
public:
    // `denseLimit`: the largest id kept in the table. Bounded by the caller so that a hostile id
    // cannot make the table huge.
    explicit NrbfIdIndex(std::uint32_t denseLimit = 0) : denseLimit_(denseLimit) {}

    // False (and nothing changed) if `id` is already there.
    bool insert(std::uint32_t id, std::uint32_t value) {
        if (id <= denseLimit_) {
            if (id >= dense_.size()) grow(id);
            if (dense_[id] != kNone) return false;
            dense_[id] = value;
            return true;
        }
        return sparse_.emplace(id, value).second;
    }

    // Sets `id` whether it was there or not.
    void assign(std::uint32_t id, std::uint32_t value) {
        if (id <= denseLimit_) {
            if (id >= dense_.size()) grow(id);
            dense_[id] = value;
            return;
        }
        sparse_[id] = value;
    }

    // The value of `id`, or null.
    const std::uint32_t* find(std::uint32_t id) const {
        if (id <= denseLimit_) { return id < dense_.size() && dense_[id] != kNone ? &dense_[id] : nullptr; }
        const auto found = sparse_.find(id);
        return found == sparse_.end() ? nullptr : &found->second;
    }

    bool contains(std::uint32_t id) const { return find(id) != nullptr; }

private:
    void grow(std::uint32_t id) {
        const std::size_t size =
            std::min<std::size_t>(std::max<std::size_t>(id + 1, dense_.size() * 2), std::size_t{denseLimit_} + 1);
        dense_.resize(size, kNone);
    }

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    std::uint32_t denseLimit_;
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::uint32_t, std::uint32_t> sparse_;
};
