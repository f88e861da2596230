#pragma once
// List helpers over std::vector. "Default" is the element type's empty value (T{}: null for
// pointers, 0 for numbers, all-zero for colours). Random choices use the shared random source; a
// random integer in [a, b) includes a and excludes b (a itself when b <= a).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Random.h"

namespace tavik {

class ListExtensions {
public:
    template <typename T>
    static T GetRandom(const std::vector<T>& ts) {
        if (ts.empty()) return T{};
        return ts[size_t(Rand(0, int(ts.size())))];
    }

    // Up to `count` distinct entries (by position) in random order; all when count >= size.
    template <typename T>
    static std::vector<T> GetRandom(const std::vector<T>& ts, int count) {
        std::vector<size_t> indexes(ts.size());
        for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = i;
        Shuffle(indexes);
        std::vector<T> out;
        for (size_t i : indexes) {
            if (int(out.size()) >= count) break;
            out.push_back(ts[i]);
        }
        return out;
    }

    // In place: for i = 0 .. n - 2, swaps i with a random j in [i, n).
    template <typename T>
    static void Shuffle(std::vector<T>& ts) {
        for (size_t i = 0; i + 1 < ts.size(); ++i) std::swap(ts[i], ts[size_t(Rand(int(i), int(ts.size())))]);
    }

    // r = random in [0, total); the first index whose running sum reaches r + 1; 0 when none does
    // (empty list, all weights 0). Negative weights count as 0.
    static int GetRandomWeightsIndex(const std::vector<int>& ts) {
        long long total = 0;
        for (int w : ts) total += std::max(w, 0);
        if (total <= 0) return 0;
        const long long r = (long long)(engine::Random::Shared().Value() * double(total));
        long long sum = 0;
        for (size_t i = 0; i < ts.size(); ++i) {
            sum += std::max(ts[i], 0);
            if (sum >= r + 1) return int(i);
        }
        return 0;
    }

    // Appends `list`; without addedDuplicate an element already in ts (also one appended now) is
    // skipped.
    template <typename T>
    static void Add(std::vector<T>& ts, const std::vector<T>& list, bool addedDuplicate) {
        for (const T& t : list) {
            if (!addedDuplicate && std::find(ts.begin(), ts.end(), t) != ts.end()) continue;
            ts.push_back(t);
        }
    }

    // "1,5,2": the default text forms joined by "," without blanks.
    template <typename T>
    static std::string ToText(const std::vector<T>& ts) {
        std::ostringstream s;
        for (size_t i = 0; i < ts.size(); ++i) {
            if (i) s << ',';
            s << ts[i];
        }
        return s.str();
    }

    // ts[index mod count] (wrap-around); default for an empty list or a negative index.
    template <typename T>
    static T GetElement(const std::vector<T>& ts, int index) {
        if (ts.empty() || index < 0) return T{};
        return ts[size_t(index) % ts.size()];
    }

    template <typename T>
    static T Last(const std::vector<T>& ts) {
        return ts.empty() ? T{} : ts.back();
    }

    // Removes the first occurrence of each element of `removed`.
    template <typename T>
    static void Remove(std::vector<T>& ts, const std::vector<T>& removed) {
        for (const T& r : removed)
            if (auto it = std::find(ts.begin(), ts.end(), r); it != ts.end()) ts.erase(it);
    }

private:
    static int Rand(int a, int b) { return engine::Random::Shared().Range(a, b); }
};

}  // namespace tavik
