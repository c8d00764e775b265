#pragma once
// The course tree's image list, drawn in code at 16 x 16 pixels: books for
// courses, a folder for lessons, a check box for exercises and one small
// picture per group of drill kinds. Index meanings are in course_tree_format.h.
#include <QIcon>
#include <QPixmap>
#include <vector>

namespace editor {

class TreeIcons {
public:
    TreeIcons();

    // The pixmap of an image index; a null pixmap outside the list.
    QPixmap pixmap(int image) const;
    // An icon showing `image`, and `selectedImage` while the node is selected.
    QIcon icon(int image, int selectedImage) const;

    static constexpr int kSize = 16;

private:
    std::vector<QPixmap> images_;
};

} // namespace editor
