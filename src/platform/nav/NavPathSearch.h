#pragma once

#include <memory>

#include "platform/math/Vec.h"
#include "platform/nav/NavMeshPath.h"

namespace narik {

class NavMesh;

// A path search spread over several frames: the same route NavMesh::CalculatePath finds, worked out a
// bounded number of search steps at a time, so that a city-wide route never costs one frame more
// than its share. The search keeps its own working memory and stays valid across frames; putting
// another mesh in use abandons it.
class NavPathSearch {
  public:
    enum class Outcome {
        Searching,  // not finished yet: call Continue again
        Found,      // the path is ready: TakeResult
        NoPath,     // an end is off the mesh or nothing connects them
        Abandoned,  // never started, cancelled, or the mesh changed underneath
    };

    NavPathSearch();
    ~NavPathSearch();
    NavPathSearch(const NavPathSearch&) = delete;
    NavPathSearch& operator=(const NavPathSearch&) = delete;

    // Starts a search from `from` to `to` over areas of `areaMask` (a running one is dropped). The
    // ends snap to the mesh as CalculatePath's do. Returns the outcome so far: NoPath at once when
    // an end is off the mesh.
    Outcome Begin(const NavMesh& mesh, Vec3 from, Vec3 to, int areaMask);
    // Runs at most `steps` more steps of the search.
    Outcome Continue(int steps);
    Outcome outcome() const { return outcome_; }
    // The found path into `path` (complete or partial, as CalculatePath reports it); false, with
    // `path` untouched, unless the outcome is Found. The search is idle afterwards.
    bool TakeResult(NavMeshPath& path);
    void Cancel();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Outcome outcome_ = Outcome::Abandoned;
};

}  // namespace narik
