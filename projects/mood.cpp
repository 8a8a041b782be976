/*
 * Reads a mood from its XML record and computes thumbnail sizes.
 */
#include "projects/mood.h"

#include <wx/xml/xml.h>

#include "settings/xml_document_file.h"

// Starting from true overrides the member's default of false. An "internal" child with any text
// but "1" makes it false.
Mood::Mood(const wxXmlNode* record) : internal(true) {
    for (const wxXmlNode* child = record->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE) {
            continue;
        }
        const std::string child_name = XmlNodeName(child);
        if (child_name == "internal") {
            internal = XmlNodeText(child) == "1";
        } else if (child_name == "name") {
            name = XmlNodeText(child);
        } else if (child_name == "file") {
            file = XmlNodeText(child);
        }
    }
}

ThumbnailSize MoodThumbnailSize(int width, int height) {
    // Also keeps the scale from becoming zero, which the last line divides by.
    if (width <= 0 || height <= 0) {
        return {0, 0};
    }
    const double by_width = width / 150.0;
    const double by_height = height / 84.0;
    // The smaller ratio makes the result cover the box. For 300 x 200 the ratios are 2.0 and about
    // 2.38, so the thumbnail is 150 x 100.
    const double scale = by_height > by_width ? by_width : by_height;
    return {static_cast<int>(width / scale), static_cast<int>(height / scale)};
}
