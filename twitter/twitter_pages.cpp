/*
 * Turns downloaded answer files into HTML pages written beside them, and reads the user out of a
 * sign-in answer. Each reader parses the file, finds its top element and takes the needed child
 * texts as optionals, so an absent part costs a row or the result instead of raising an error.
 * Rows name a picture's local path at once, even before the picture is there; addresses still to
 * be fetched are left in the caller's queue.
 */
#include "twitter/twitter_pages.h"

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "settings/xml_element.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_text.h"

namespace twitter {

namespace {

// The page is UTF-8 like the answers; the HTML view would read it as
// Latin-1 without being told.
constexpr char kPageStart[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>"
    "<body><table><tbody>";
constexpr char kPageEnd[] = "</tbody></table></body></html>";

// The element of that name as the answer's root or under the declaration's
// element.
const XmlElement* FindTop(const XmlElement& document, std::string_view name) {
    if (const XmlElement* top = document.Child(name)) {
        return top;
    }
    const XmlElement* declaration = document.Child("?xml");
    return declaration ? declaration->Child(name) : nullptr;
}

// Accepts a null parent, so callers can chain lookups without checking each step. An element that
// is present but empty gives an empty string, which counts as found; nullopt means it is absent.
std::optional<std::string> ChildText(const XmlElement* parent, std::string_view name) {
    const XmlElement* child = parent ? parent->Child(name) : nullptr;
    return child ? std::optional<std::string>(child->Text()) : std::nullopt;
}

// The local file of a row's picture; a picture not yet cached is queued for
// download.
std::string PicturePath(PageContext& context, const std::string& url) {
    std::string path;
    // The path is filled in either way. A miss also enters the address in the cache, so a second
    // row with the same picture gets the same path and does not queue it again.
    if (!context.cache.Lookup(url, path)) {
        context.picture_queue.push_back(url);
    }
    return path;
}

// A row of the timeline; nothing when the status lacks any part.
std::string StatusRow(const XmlElement& status, PageContext& context, bool row_flag) {
    const XmlElement* user = status.Child("user");
    const std::optional<std::string> text = ChildText(&status, "text");
    const std::optional<std::string> picture = ChildText(user, "profile_image_url");
    const std::optional<std::string> screen_name = ChildText(user, "screen_name");
    // The id has to be there although its text is not used. This test comes before PicturePath, so
    // an incomplete status neither adds a cache entry nor queues a download.
    if (!text || !picture || !screen_name || !status.Child("id")) {
        return {};
    }
    const char* attribute = row_flag ? "bgcolor=\"#E0E0F0\"" : "bgcolor=\"#F0F0F0\"";
    return PageRow(attribute, *text, context.arrow_picture, PicturePath(context, *picture),
                   *screen_name);
}

// An unreadable file is parsed as empty text, so callers handle it like an answer without the
// element they look for.
XmlElement ReadAnswer(const std::string& answer_path) {
    return XmlElement("", platform::ReadWholeFile(answer_path).value_or(""));
}

// The rows go in unchanged and must already be finished HTML. An empty result means the write
// failed; a page without rows still returns its path.
std::string WritePage(const std::string& answer_path, const std::string& rows) {
    const std::string page_path = PagePathFor(answer_path);
    if (!platform::WriteFileAtomically(page_path, kPageStart + rows + kPageEnd)) {
        return {};
    }
    return page_path;
}

}  // namespace

std::string PagePathFor(const std::string& answer_path) {
    const std::string xml = ".xml";
    // The length is tested first because the subtraction is unsigned and would wrap for a shorter
    // path. Both "a/user.xml" and "a/user" become "a/user.html".
    if (answer_path.size() >= xml.size() &&
        answer_path.compare(answer_path.size() - xml.size(), xml.size(), xml) == 0) {
        return answer_path.substr(0, answer_path.size() - xml.size()) + ".html";
    }
    return answer_path + ".html";
}

std::string WriteStatusesPage(const std::string& answer_path, PageContext& context,
                              bool& row_flag) {
    // Must come before the rows are built, since StatusRow refills the queue through PicturePath.
    context.picture_queue.clear();
    const XmlElement answer = ReadAnswer(answer_path);
    std::string rows;
    if (const XmlElement* statuses = FindTop(answer, "statuses")) {
        for (const XmlElement* status = statuses->Child("status"); status;
             status = statuses->NextSibling(status, "status")) {
            // Starting from false, three statuses get #F0F0F0, #E0E0F0 and #F0F0F0, and the
            // caller's flag is left true.
            rows += StatusRow(*status, context, row_flag);
            // A skipped status flips the colour too.
            row_flag = !row_flag;
        }
    }
    return WritePage(answer_path, rows);
}

// Here the status lies inside the user, the reverse of the timeline's nesting. The picture queue
// is not cleared, so a missing picture is added behind those already waiting.
std::string WriteUserPage(const std::string& answer_path, PageContext& context) {
    const XmlElement answer = ReadAnswer(answer_path);
    const XmlElement* user = FindTop(answer, "user");
    const XmlElement* status = user ? user->Child("status") : nullptr;
    const std::optional<std::string> text = ChildText(status, "text");
    const std::optional<std::string> picture = ChildText(user, "profile_image_url");
    const std::optional<std::string> screen_name = ChildText(user, "screen_name");
    std::string rows;
    if (text && picture && screen_name) {
        rows = PageRow("bgcolor=\"#FFFFFF\"", *text, context.arrow_picture,
                       PicturePath(context, *picture), *screen_name);
    }
    return WritePage(answer_path, rows);
}

std::string PageRow(const std::string& row_attribute, const std::string& status_text,
                    const std::string& arrow_picture, const std::string& picture_path,
                    const std::string& screen_name) {
    // The row attribute enters the tag unescaped, so it must be fixed markup and not text from an
    // answer. The link is built from the raw status text and escaped afterwards for the attribute;
    // the visible text goes through StatusTextToHtml instead.
    return "<tr " + row_attribute + "><td><a href=\"" + EscapeHtml(StickyLink(status_text)) +
           "\"><img alt=\"Drop into note...\" border=\"0\"/ src=\"" + EscapeHtml(arrow_picture) +
           "\"></a></td><td><img src=\"" + EscapeHtml(picture_path) + "\"/></td><td><b>" +
           EscapeHtml(screen_name) + "</b><BR>" + StatusTextToHtml(status_text) + "</td></tr>";
}

std::optional<SignedInUser> ReadSignInAnswer(const std::string& answer_path) {
    const XmlElement answer = ReadAnswer(answer_path);
    const XmlElement* user = FindTop(answer, "user");
    const std::optional<std::string> name = ChildText(user, "name");
    const std::optional<std::string> screen_name = ChildText(user, "screen_name");
    const std::optional<std::string> id = ChildText(user, "id");
    if (!name || !screen_name || !id) {
        return std::nullopt;
    }
    // All three members are strings, so this order must match the struct: a swap would still
    // compile.
    return SignedInUser{*name, *screen_name, *id};
}

}  // namespace twitter
