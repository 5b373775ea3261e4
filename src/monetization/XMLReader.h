#pragma once
// Downloads and reads the two documents of the publisher's storage into the settings record and
// the controller: the common settings document (root GameData) and the promotion document (root
// games), then the menu, exit and more-games pictures they name. Opens the update prompt when
// the published version is newer than the installed one. Once per start; nothing is stored.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/xml/Xml.h"

namespace tb {

class AdManager;
class Ad_Configs;

class XMLReader : public Behaviour {
  public:
    static inline XMLReader* Instance = nullptr;

    xml::Node MainNode;        // GameData of the last common settings document read
    xml::Node MainMenuAdNode;  // games of the last promotion document read
    bool IsXmlDataLoaded = false;
    bool IsEnableXMLDownloadSetup = true;
    xml::Node MoreGamesNode;
    int NextMGIndex = 0;

    Routine LoadAllCommonXML();
    Routine LoadMenuAdXML();
    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();
    Routine LoadMenuAd();
    Routine LoadExitAd();
    Routine DownloadImg(std::string url, int Index);
    int IsFoundMGLink(int Index) const;

    // Whether the published version asks for an update of the installed one: the first live
    // component (greater than 0, with a local counterpart) that differs decides.
    static bool IsUpdateNeeded(const std::string& localVersion, const std::string& liveVersion);
    // "2_5" to {2, 5}; false at the first token that is not an integer (the ones before it kept).
    static bool ReadList(const std::string& text, std::vector<int>& into);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ReadGameData(AdManager& m, Ad_Configs& c);
    void ReadMoreGames(AdManager& m, Ad_Configs& c);
    void CompareVersions(const Ad_Configs& c);
    // The address a picture named in a document is fetched from ("" when it may not be).
    static std::string PictureAddress(const std::string& address, const std::string& base, const char* what);
};

}  // namespace tb
