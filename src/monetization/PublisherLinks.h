#pragma once
// The addresses the framework opens that belong to the publisher and to the application store.
// They are configuration values of the release: change them here.
#include <array>
#include <string>

#include "monetization/AdEnums.h"

namespace tb::publisher {

// The store's details page of an application.
inline std::string StoreDetails(const std::string& applicationId) {
    return "https://play.google.com/store/apps/details?id=" + applicationId;
}

// The developer page of each publisher in the application store, by e_publisher.
inline const std::array<std::string, 4> kDeveloperPages = {
    "https://play.google.com/store/apps/developer?id=Orchardpine",
    "https://play.google.com/store/apps/developer?id=Tallowbrook",
    "https://play.google.com/store/apps/developer?id=Marbleroost",
    "https://play.google.com/store/apps/developer?id=Copperwren",
};

inline const std::string kPrivacyPolicy = "https://orchardpine.example/privacy-policy";
inline const std::string kYoutube = "https://www.youtube.com/@orchardpine.example";
inline const std::string kTwitter = "https://twitter.com/orchardpine_example";
inline const std::string kFacebook = "https://www.facebook.com/orchardpine.example";
inline const std::string kInstagram = "https://www.instagram.com/orchardpine.example";

}  // namespace tb::publisher
