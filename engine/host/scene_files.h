// The files of a scene that come after the game has started. On a first visit to the page the
// title's files come with the program and each other scene's pictures and sounds arrive in the
// background while the title shows; a pack on disk has every file from the start. A scene is
// named by the package that carries its files ("level3").
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SceneFiles {
 public:
  using Fetch = std::function<void(const std::string& scene)>;
  using Arrival = std::function<void(const std::string& scene)>;

  // The host that fetches scenes' files in the background. Without one every scene's files
  // are here.
  void setFetcher(Fetch fetch) { fetch_ = std::move(fetch); }
  // Asks for each of `scenes`' files, in this order, behind any asked for before; a scene
  // already here or on its way is not asked for again.
  void fetch(const std::vector<std::string>& scenes);
  // The host's word that `scene`'s files are in: they are here from now on, and the game hears
  // of it (onArrival).
  void arrived(const std::string& scene);
  // Whether the files of `scene` can be read now: those never asked for count as here (they
  // are part of the pack).
  bool here(const std::string& scene) const { return !on_the_way_.contains(scene); }
  bool allHere(const std::vector<std::string>& scenes) const;
  // Called with each scene's name as its files arrive.
  void onArrival(Arrival arrival) { arrival_ = std::move(arrival); }

 private:
  Fetch fetch_;
  Arrival arrival_;
  std::set<std::string, std::less<>> asked_, on_the_way_;
};

}  // namespace engine
