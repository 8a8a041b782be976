#pragma once

// Where the pad page lies on the desk and how large the desk is, from the
// view's client size, the paper and the zoom scale.
struct DeskLayoutInput {
    int client_width = 0;
    int client_height = 0;
    bool menu_docked = false;  // the left menu takes a strip of the view
    double scale = 0.75;
    bool has_paper = false;
    int paper_width_mm = 0;
    int paper_height_mm = 0;
    // The desk is not shown and holds no item: the page needs no desk
    // around it.
    bool bare_page = false;
    // Pixels kept free under the page for the word count (0: none), and as
    // many above it.
    int count_room = 0;
};

struct DeskLayout {
    int area_x = 0;  // the scrolling area's place and size in the view
    int area_width = 0;
    int area_height = 0;
    int pad_left = 0;  // the pad page on the desk, at scale 1
    int pad_top = 0;
    int pad_width = 0;
    int pad_height = 0;
    int desk_width = 0;  // the desk surface in desk layout
    int desk_height = 0;
    int virtual_width = -1;  // the scrolling area's virtual size; -1: no scrolling
    int virtual_height = -1;
};

// The docked menu strip's width.
inline constexpr int kDockedMenuWidth = 47;

DeskLayout ComputeDeskLayout(const DeskLayoutInput& input);
