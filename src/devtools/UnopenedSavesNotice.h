#pragma once
// A debug run's notice of the save files that are there but could not be opened (another user's
// file, a folder in its place). Such a file is left untouched and nothing is written to it this
// session; the log says so once, and this puts it on screen so a developer sees it at a glance.
//
// UnopenedSavesNotice: put it on a root object; it keeps the object across scene changes, adds a
// Canvas drawn above everything else and one line of yellow text on a dark band, under the
// frame-time overlay:
//   "Cannot open ResourcesSave.dat, prefs.json: not written this session"
// The list is read twice a second (real time) from the resources service, the level-progress
// service and the preferences; the band is hidden while every file could be opened.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tavik {

class UnopenedSavesNotice : public engine::Component {
public:
    // The names of the save files that were found but could not be opened, in the order resources,
    // level progress, preferences (the services that are not running are skipped).
    static std::vector<std::string> UnopenedFiles();
    // The notice for `files`; empty when there are none.
    static std::string NoticeText(const std::vector<std::string>& files);

    // What the band shows now (empty while hidden).
    const std::string& Shown() const { return _shown; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static constexpr double kReadPeriod = 0.5;  // seconds of real time between reads

    bool _read = false;
    double _lastRead = 0.0;
    std::string _shown;
    engine::Ref<engine::Image> _band;
    engine::Ref<engine::Text> _line;
};

}  // namespace tavik
