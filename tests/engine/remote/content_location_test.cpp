/*
 * Checks how ContentLocation turns the text of a location into either an HTTP URL or a local path.
 * Resolve takes that text, a bundle root for the {BundleRoot} placeholder and, for entries of a
 * catalog, the catalog's own location as base. The base does two jobs: relative locations are
 * resolved against it, and an HTTP base rules out local results. The last test separates the forms
 * of a URL: the full one for requests, and the shortened ones for display and for recognising the
 * same catalog again.
 */
#include "engine/remote/content_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/remote/remote_errors.h"

namespace engine {
namespace {

using Kind = ContentLocation::Kind;

TEST(RemoteContentLocation, ResolvesPlaceholdersFileUrlsAndRelativeLocations) {
  const ContentLocation httpCatalog = ContentLocation::Resolve("https://cdn.example.org/games/catalog.json?token=s3cret");
  const ContentLocation localCatalog = ContentLocation::Resolve("/data/games/catalog.json");
  struct Row {
    const char* text;
    const char* root;
    // Null stands for a location that comes from no catalog, so nothing relative can be resolved
    // against it.
    const ContentLocation* base;
    Kind kind;
    const char* expected;  // the URL or the path
  };
  // The root works with or without a final slash, and exactly one slash ends up before a.zip. For
  // a relative entry the last path segment and the query of the base are dropped:
  // games/catalog.json?token=s3cret with bundles/a.zip gives games/bundles/a.zip.
  const std::vector<Row> rows = {
      {"{BundleRoot}/a.zip", "https://cdn.example.org/b/", nullptr, Kind::Http, "https://cdn.example.org/b/a.zip"},
      {"{BundleRoot}/a.zip", "/srv/bundles", nullptr, Kind::Local, "/srv/bundles/a.zip"},
      {"{BundleRoot}", "/srv/a.zip", nullptr, Kind::Local, "/srv/a.zip"},
      {"file:///srv/my%20games/a.zip", "", nullptr, Kind::Local, "/srv/my games/a.zip"},
      {"file://localhost/srv/a.zip", "", nullptr, Kind::Local, "/srv/a.zip"},
      {"FILE:///srv/./x/../a.zip", "", nullptr, Kind::Local, "/srv/a.zip"},
      {"HTTP://cdn.example.org/a.zip", "", nullptr, Kind::Http, "HTTP://cdn.example.org/a.zip"},
      {"bundles/a.zip", "", &httpCatalog, Kind::Http, "https://cdn.example.org/games/bundles/a.zip"},
      {"bundles/a.zip", "", &localCatalog, Kind::Local, "/data/games/bundles/a.zip"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const ContentLocation location = ContentLocation::Resolve(row.text, row.root, row.base);
    EXPECT_EQ(location.GetKind(), row.kind);
    // The row's kind picks the accessor, so a wrong kind is reported by the check above and may
    // show up here as well.
    EXPECT_EQ(row.kind == Kind::Http ? location.Url() : location.Path().string(), row.expected);
  }
}

TEST(RemoteContentLocation, RejectsLocationsItCannotOrMustNotRead) {
  const ContentLocation httpCatalog = ContentLocation::Resolve("https://cdn.example.org/games/catalog.json?s=1");
  struct Row {
    const char* text;
    const char* root;
    const char* expected;
    // Comes last and has a default, so rows without a catalog can leave it out.
    const ContentLocation* base = nullptr;
  };
  // The three rows with an HTTP base reach a local file by plain path, by file URL and through a
  // local bundle root. All three are refused with the same reason, so the check has to look at the
  // resolved result and not at the spelling.
  const std::vector<Row> rows = {
      {"", "", "empty location"},
      {"/abs/a.zip", "", "the catalog came over HTTP", &httpCatalog},
      {"file:///etc/passwd", "", "the catalog came over HTTP", &httpCatalog},
      {"{BundleRoot}/a.zip", "/data", "the catalog came over HTTP", &httpCatalog},
      {"ftp://files.example.org/a.zip", "", "unsupported scheme"},
      {"{BundleRoot}/a.zip?token=s3cret", "", "uses {BundleRoot} but no bundle root is set"},
      {"file://files.example.org/a.zip", "", "names a host"},
      {"file:///a%00b.zip", "", "bad %-escape"},
      {"file:///a%zz.zip", "", "bad %-escape"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    try {
      ContentLocation::Resolve(row.text, row.root, row.base);
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos) << e.what();
      // Has an effect in the row whose location carries the token: the message must explain the
      // unset root without quoting the query string.
      EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << e.what();
    }
  }
}

TEST(RemoteContentLocation, ShowsUrlsWithoutQueryFragmentOrCredentials) {
  EXPECT_EQ(ContentLocation::Redact("https://user:pw@cdn.example.org/g/catalog.json?token=s3cret#top"),
            "https://cdn.example.org/g/catalog.json");
  // An @ in the path is no credential separator. Cutting at the first @ without regard to where
  // the host ends would turn this URL into one for b.json.
  EXPECT_EQ(ContentLocation::Redact("http://cdn.example.org/a@b.json"), "http://cdn.example.org/a@b.json");
  const ContentLocation a = ContentLocation::Resolve("https://cdn.example.org/c.json?session=1");
  const ContentLocation b = ContentLocation::Resolve("https://cdn.example.org/c.json?session=2");
  EXPECT_EQ(a.Display(), "https://cdn.example.org/c.json");
  EXPECT_EQ(a.Identity(), b.Identity()) << "the kept catalog must survive a changing query string";
  // The query string stays in the URL used for the request, as the server may need it; only the
  // displayed form and the identity leave it out.
  EXPECT_EQ(a.Url(), "https://cdn.example.org/c.json?session=1");
}

}  // namespace
}  // namespace engine
