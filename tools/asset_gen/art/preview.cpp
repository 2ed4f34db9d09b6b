// art_preview ASSETS LAYOUT OUT.png: composes pack images at design points the way the
// game places them (768x1024 design frame, y up, centre anchor), so an artist can check
// that overlays and tools line up without running the game. LAYOUT lines:
//   file.png x y [anchor_x anchor_y [scale]]   (# starts a comment)
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: art_preview ASSETS LAYOUT OUT.png\n");
    return 2;
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  std::ifstream layout(argv[2]);
  std::string line;
  while (std::getline(layout, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string name;
    double x = 0, y = 0, ax = 0.5, ay = 0.5, k = 1;
    row >> name >> x >> y;
    row >> ax >> ay >> k;
    const std::string path = std::string(argv[1]) + "/" + name;
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "art_preview: cannot read %s\n", path.c_str());
      cairo_surface_destroy(img);
      continue;
    }
    const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    cairo_save(cr);
    cairo_translate(cr, x - ax * w * k, (1024 - y) - (1 - ay) * h * k);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(out, argv[3]);
  cairo_surface_destroy(out);
  return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
