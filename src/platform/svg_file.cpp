/*
 * Builds an SVG document as one string and saves it. SvgDocument appends an element for each part
 * of the picture, while the small helpers turn doubles, colours, texts and image bytes into
 * characters for XML attributes and content. SVG paints in document order, so the background
 * rectangle comes first, images lie on it, and lines, polylines and texts cover them. WriteSvgFile
 * hands the finished string to SaveFile.
 */
#include "platform/svg_file.h"

#include <charconv>
#include <cmath>

#include "platform/png_file.h"
#include "platform/save_file.h"

namespace vandrel {

namespace {

// The shortest text that reads back as the value, with a full stop.
std::string Number(double v) {
  // SVG numbers have no form for infinity or NaN, so these become 0 too.
  if (v == 0 || !std::isfinite(v)) return "0";  // also -0
  char buf[32];
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Color(TColor c) {
  static const char* hex = "0123456789abcdef";
  std::string s = "#";
  // High half first: 200 gives 12 and 8, hence "c8".
  for (const std::uint8_t v : {c.r, c.g, c.b}) {
    s += hex[v >> 4];
    s += hex[v & 15];
  }
  return s;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // The cast below keeps the bytes of UTF-8 sequences: where char is signed they are negative
      // and would otherwise count as control characters.
      default:
        // XML 1.0 allows no control characters but tab, line feed and return.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
          out += ' ';
        else
          out += c;
    }
  }
  return out;
}

std::string Base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const auto v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                   static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += digits[(v >> shift) & 63];
  }
  // One or two bytes are left over and are padded with zero bits, '=' filling the group to four
  // characters. The single byte 0x4D gives the digits 19 and 16, hence "TQ==".
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const auto v = (static_cast<unsigned char>(bytes[i]) << 16) |
                   (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += two ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

const char* AnchorName(TextAnchor a) {
  switch (a) {
    case TextAnchor::Start: return "start";
    case TextAnchor::Middle: return "middle";
    case TextAnchor::End: return "end";
  }
  return "start";
}

}  // namespace

std::string SvgDocument(const VectorPicture& p) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "version=\"1.1\" width=\"" + Number(p.Width) +
      "\" height=\"" + Number(p.Height) + "\" viewBox=\"0 0 " + Number(p.Width) + " " + Number(p.Height) +
      "\">\n";
  s += "<rect x=\"0\" y=\"0\" width=\"" + Number(p.Width) + "\" height=\"" + Number(p.Height) +
       "\" fill=\"" + Color(p.Background) + "\"/>\n";
  // An image is its PNG inside the document, so that the file stands alone.
  for (const VectorImage& image : p.Images)
    s += "<image x=\"" + Number(image.X) + "\" y=\"" + Number(image.Y) + "\" width=\"" +
         Number(image.Pixels.Width()) + "\" height=\"" + Number(image.Pixels.Height()) +
         "\" style=\"image-rendering:pixelated\" xlink:href=\"data:image/png;base64," +
         Base64(PngBytes(image.Pixels)) + "\"/>\n";
  for (const VectorLine& l : p.Lines) {
    s += "<line x1=\"" + Number(l.X1) + "\" y1=\"" + Number(l.Y1) + "\" x2=\"" + Number(l.X2) + "\" y2=\"" +
         Number(l.Y2) + "\" stroke=\"" + Color(l.Color) + "\" stroke-width=\"1\"";
    // Four pixels on, three off, the same pattern as Line in vector_raster.cpp paints.
    if (l.Style == LineStyle::Dashed) s += " stroke-dasharray=\"4 3\"";
    s += "/>\n";
  }
  for (const VectorPolyline& pl : p.Polylines) {
    s += "<polyline fill=\"none\" stroke=\"" + Color(pl.Color) + "\" stroke-width=\"1\" points=\"";
    // Stops at the shorter of X and Y, so unequal lengths never read past an end.
    for (std::size_t i = 0; i < pl.X.size() && i < pl.Y.size(); ++i) {
      if (i) s += ' ';
      s += Number(pl.X[i]);
      s += ',';
      s += Number(pl.Y[i]);
    }
    s += "\"/>\n";
  }
  for (const VectorText& t : p.Texts)
    s += "<text x=\"" + Number(t.X) + "\" y=\"" + Number(t.Y) + "\" font-family=\"sans-serif\" font-size=\"" +
         Number(p.FontPixels) + "\" text-anchor=\"" + AnchorName(t.Anchor) + "\" fill=\"" + Color(t.Color) +
         "\">" + Escaped(t.Text) + "</text>\n";
  s += "</svg>\n";
  return s;
}

// If building the document or writing it throws, Commit is not reached and the destructor of
// SaveFile removes the temporary file.
void WriteSvgFile(const VectorPicture& picture, const std::string& path) {
  SaveFile file(path);
  file.Write(SvgDocument(picture));
  file.Commit();
}

}  // namespace vandrel
