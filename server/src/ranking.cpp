/*
 * Keeps, for each tab, every name's results that could still become its best, plus an order tree
 * holding only each name's current best key, so a page or a rank is found by position. Ranking
 * moves the periods to `now` first, then feeds each new result into the tabs whose period covers
 * it. Add prunes results that another of the name's results beats in both rank and lifetime, and
 * ExpireBefore removes aged ones through byAge_. Both hand the previous best to ShowBest, which
 * swaps the name's key in order_. One mutex guards all of this except the version counter.
 */
#include "ranking.h"

#include <mutex>

namespace vontra::scores {

void TabRanking::Add(const StoredResult& result) {
  auto& name = *names_.try_emplace(result.name).first;
  auto& results = name.second.results;
  // Negating the score makes the ascending key put higher scores first and, on a tie, the smaller
  // id: score 90 with id 7 gives (-90, 7), which sorts before (-90, 9) and (-80, 3).
  const Entry entry{{-int64_t{result.score}, result.id}, result.created};
  // Nothing to keep when a result already held ranks higher and lasts as long (or it is this one).
  for (const Entry& held : results) {
    // Held results from here on rank below the new one, so none of them can dominate it.
    if (entry.key < held.key) break;
    if (held.key == entry.key || Dominates(held, entry)) return;
  }
  const std::optional<Entry> before =
      results.empty() ? std::nullopt : std::optional<Entry>(*results.begin());
  // Results this one outranks and outlasts can never be the best again.
  for (auto it = results.upper_bound(entry); it != results.end();) {
    // In an expiring tab a lower result survives when it was created later: a held 50 created at
    // 100 stays beside a new 60 created at 90, since the 50 stays in the period longer.
    if (Dominates(entry, *it)) {
      if (expires_) byAge_.erase({it->created, it->key.id});
      it = results.erase(it);
    } else {
      ++it;
    }
  }
  results.insert(entry);
  // byAge_ gets one (created, id) pair per held result, pointing at the map node; unordered_map
  // keeps node addresses across rehashing.
  if (expires_) byAge_.emplace(std::pair{entry.created, entry.key.id}, &name);
  ShowBest(name, before);
}

bool TabRanking::ExpireBefore(int64_t since) {
  bool changed = false;
  while (!byAge_.empty() && byAge_.begin()->first.first < since) {
    const auto [age, name] = *byAge_.begin();
    byAge_.erase(byAge_.begin());
    auto& results = name->second.results;
    // byAge_ has a pair only for a result still in the set, so the set is not empty here.
    const std::optional<Entry> before = *results.begin();
    for (auto it = results.begin(); it != results.end(); ++it) {
      if (it->key.id == age.second) {
        results.erase(it);
        break;
      }
    }
    ShowBest(*name, before);
    // The name is erased last, because ShowBest and `results` still use its node.
    if (results.empty()) names_.erase(name->first);
    changed = true;
  }
  return changed;
}

// Puts the name's current best in the order in place of `before`.
void TabRanking::ShowBest(Names::value_type& name, const std::optional<Entry>& before) {
  const auto& results = name.second.results;
  // An unchanged best means order_ already holds the right key, so there is nothing to swap.
  if (before && !results.empty() && results.begin()->key == before->key) return;
  if (before) order_.erase(before->key);
  if (!results.empty())
    order_.insert({results.begin()->key, Shown{&name.first, results.begin()->created}});
}

std::vector<TableRow> TabRanking::Rows(int64_t offset, int64_t limit) const {
  std::vector<TableRow> rows;
  // An offset at or past the number of names gives an empty page; offset 20 with limit 10 yields
  // ranks 21 to 30 when that many names exist.
  if (offset < 0 || limit <= 0 || offset >= static_cast<int64_t>(order_.size())) return rows;
  auto it = order_.find_by_order(static_cast<size_t>(offset));
  for (int64_t rank = offset + 1; it != order_.end() && rank <= offset + limit; ++it, ++rank) {
    rows.push_back({rank, *it->second.name, static_cast<int32_t>(-it->first.negatedScore),
                    it->second.created, it->first.id});
  }
  return rows;
}

std::optional<int64_t> TabRanking::RankOf(std::string_view name) const {
  const auto it = names_.find(std::string(name));
  if (it == names_.end() || it->second.results.empty()) return std::nullopt;
  // order_of_key counts the keys before this one, so the best name gets rank 1.
  return static_cast<int64_t>(order_.order_of_key(it->second.results.begin()->key)) + 1;
}

Ranking::Ranking(bool keepIds)
    : tabs_{TabRanking(false), TabRanking(true), TabRanking(true)}, keepIds_(keepIds) {}

void Ranking::Apply(std::span<const StoredResult> results, int64_t now) {
  std::lock_guard lock(mutex_);
  // Moving the periods first sets since_, so a result already outside a tab is never added to it.
  AdvanceLocked(now);
  for (const StoredResult& result : results) {
    // Skipping feeds already seen lets an overlapping batch be applied twice without adding a
    // result twice.
    if (result.feed <= lastFeed_) continue;  // already applied
    lastFeed_ = result.feed;
    if (keepIds_) ids_.insert(result.id);
    for (size_t tab = 0; tab < tabs_.size(); ++tab) {
      if (result.created >= since_[tab]) tabs_[tab].Add(result);
    }
  }
  if (!results.empty()) ++version_;
}

void Ranking::Advance(int64_t now) {
  std::lock_guard lock(mutex_);
  AdvanceLocked(now);
}

void Ranking::AdvanceLocked(int64_t now) {
  bool changed = false;
  for (size_t tab = 0; tab < tabs_.size(); ++tab) {
    const int64_t since = PeriodStart(static_cast<Period>(tab), now);
    // Period starts only move forward, so a clock that steps back never brings expired results
    // back.
    if (since <= since_[tab]) continue;
    since_[tab] = since;
    changed = tabs_[tab].ExpireBefore(since) || changed;
  }
  if (changed) ++version_;
}

int64_t Ranking::LastFeed() const {
  std::lock_guard lock(mutex_);
  return lastFeed_;
}

bool Ranking::Holds(int64_t id) const {
  std::lock_guard lock(mutex_);
  return ids_.contains(id);
}

uint64_t Ranking::Version() const {
  return version_.load();
}

std::vector<TableRow> Ranking::Rows(Period period, int64_t offset, int64_t limit) const {
  std::lock_guard lock(mutex_);
  return tabs_[static_cast<size_t>(period)].Rows(offset, limit);
}

std::optional<int64_t> Ranking::RankOf(Period period, std::string_view name) const {
  std::lock_guard lock(mutex_);
  return tabs_[static_cast<size_t>(period)].RankOf(name);
}

}  // namespace vontra::scores
