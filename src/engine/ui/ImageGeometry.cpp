#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A unit quarter circle from -90 to 0 degrees in `segments` steps (made once per count).
const std::vector<vec2>& QuarterArc(int segments) {
  static std::vector<std::vector<vec2>> arcs;
  if (static_cast<int>(arcs.size()) <= segments) arcs.resize(static_cast<size_t>(segments) + 1);
  std::vector<vec2>& arc = arcs[static_cast<size_t>(segments)];
  if (arc.empty())
    for (int k = 0; k <= segments; ++k) {
      float a = Mathf::PI * 0.5f * (static_cast<float>(k) / static_cast<float>(segments) - 1.0f);
      arc.push_back(vec2(std::cos(a), std::sin(a)));
    }
  return arc;
}

// The outline, counter-clockwise from the bottom left.
void Outline(const Rect& r, float radius, int segments, std::vector<vec2>& poly) {
  poly.clear();
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  if (radius <= 0.0f || segments < 1) {
    poly = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    return;
  }
  const vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                           {r.x + r.width - radius, r.y + r.height - radius},
                           {r.x + radius, r.y + r.height - radius},
                           {r.x + radius, r.y + radius}};
  const std::vector<vec2>& arc = QuarterArc(segments);
  for (int corner = 0; corner < 4; ++corner)
    for (vec2 p : arc) {
      // The arc from -90 degrees, turned a quarter per corner.
      for (int turn = 0; turn < corner; ++turn) p = vec2(-p.y, p.x);
      poly.push_back(centres[corner] + p * radius);
    }
}

// Keeps the part of a convex polygon where dot(p, n) <= d.
void ClipHalfPlane(std::vector<vec2>& poly, vec2 n, float d) {
  std::vector<vec2> out;
  out.reserve(poly.size() + 1);
  for (size_t i = 0; i < poly.size(); ++i) {
    vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float da = glm::dot(a, n) - d, db = glm::dot(b, n) - d;
    if (da <= 0.0f) out.push_back(a);
    if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  poly = std::move(out);
}

void FanFromFirst(const std::vector<vec2>& poly, ShapeMesh& out) {
  if (poly.size() < 3) return;
  uint32_t base = static_cast<uint32_t>(out.points.size());
  out.points.insert(out.points.end(), poly.begin(), poly.end());
  for (uint32_t i = 1; i + 1 < poly.size(); ++i) out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
}

// A rounded rectangle's outline (from Outline) in compact triangles: a fan about each corner's centre,
// a quad along each side and two across the middle. A fan from one point would cut it into slivers
// that each cross the whole shape, and a software rasteriser tests every pixel block such a sliver's
// box touches, once per sliver. Only the four centres are new points, so the pixels covered are the same.
void RoundedTriangles(const std::vector<vec2>& poly, const Rect& r, float radius, int segments, ShapeMesh& out) {
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  const auto perCorner = static_cast<uint32_t>(segments + 1);
  const uint32_t base = static_cast<uint32_t>(out.points.size());
  const uint32_t centre = base + static_cast<uint32_t>(poly.size());
  out.points.insert(out.points.end(), poly.begin(), poly.end());
  out.points.insert(out.points.end(), {{r.x + r.width - radius, r.y + radius},
                                       {r.x + r.width - radius, r.y + r.height - radius},
                                       {r.x + radius, r.y + r.height - radius},
                                       {r.x + radius, r.y + radius}});
  for (uint32_t corner = 0; corner < 4; ++corner) {
    const uint32_t first = base + corner * perCorner, c = centre + corner;
    for (uint32_t k = 0; k + 1 < perCorner; ++k) out.indices.insert(out.indices.end(), {c, first + k, first + k + 1});
    // The side from this corner's last point to the next corner's first.
    const uint32_t next = (corner + 1) % 4, nextFirst = base + next * perCorner, nextC = centre + next;
    out.indices.insert(out.indices.end(), {c, first + perCorner - 1, nextFirst, c, nextFirst, nextC});
  }
  out.indices.insert(out.indices.end(), {centre, centre + 1, centre + 2, centre, centre + 2, centre + 3});
}

// Where a ray from the origin along `dir` leaves a convex polygon around the origin.
vec2 RayExit(const std::vector<vec2>& poly, vec2 dir) {
  float best = INFINITY;
  for (size_t i = 0; i < poly.size(); ++i) {
    vec2 a = poly[i], e = poly[(i + 1) % poly.size()] - a;
    float den = dir.x * e.y - dir.y * e.x;
    if (std::fabs(den) < 1e-12f) continue;
    float t = (a.x * e.y - a.y * e.x) / den;   // along the ray
    float s = (a.x * dir.y - a.y * dir.x) / den;  // along the edge
    if (t > 0.0f && s >= -1e-5f && s <= 1.0f + 1e-5f) best = std::min(best, t);
  }
  return std::isfinite(best) ? dir * best : vec2(0.0f);
}

void RadialFill(const std::vector<vec2>& poly, const Rect& r, const Fill& fill, ShapeMesh& out) {
  vec2 c = r.center(), half = r.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  std::vector<vec2> q;
  q.reserve(poly.size());
  for (vec2 p : poly) q.push_back((p - c) / half);

  const float twoPi = 2.0f * Mathf::PI;
  const float starts[4] = {-0.5f * Mathf::PI, 0.0f, 0.5f * Mathf::PI, Mathf::PI};
  float start = starts[std::clamp(fill.origin, 0, 3)];
  float sign = fill.clockwise ? -1.0f : 1.0f;
  float sweep = fill.amount * twoPi;

  struct Corner {
    float offset;
    vec2 p;
  };
  std::vector<Corner> inside;
  for (vec2 p : q) {
    float off = std::fmod((std::atan2(p.y, p.x) - start) * sign, twoPi);
    if (off < 0.0f) off += twoPi;
    if (off > 0.0f && off < sweep) inside.push_back({off, p});
  }
  std::sort(inside.begin(), inside.end(), [](const Corner& a, const Corner& b) { return a.offset < b.offset; });

  float end = start + sign * sweep;
  std::vector<vec2> fan;
  fan.push_back(RayExit(q, vec2(std::cos(start), std::sin(start))));
  for (auto& k : inside) fan.push_back(k.p);
  fan.push_back(RayExit(q, vec2(std::cos(end), std::sin(end))));

  uint32_t centre = static_cast<uint32_t>(out.points.size());
  out.points.push_back(c);
  for (vec2 p : fan) out.points.push_back(c + p * half);
  for (uint32_t i = 1; i < fan.size(); ++i) {
    // Counter-clockwise triangles whichever way the fill turns.
    if (fill.clockwise) out.indices.insert(out.indices.end(), {centre, centre + i + 1, centre + i});
    else out.indices.insert(out.indices.end(), {centre, centre + i, centre + i + 1});
  }
}

}  // namespace

void BuildShape(const Rect& r, float radius, int segments, const Fill* fill, ShapeMesh& out) {
  out.Clear();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  std::vector<vec2> poly;
  Outline(r, radius, segments, poly);
  if (!fill || fill->amount >= 1.0f) {
    if (poly.size() > 4) RoundedTriangles(poly, r, radius, segments, out);
    else FanFromFirst(poly, out);
    return;
  }
  if (fill->amount <= 0.0f) return;
  switch (fill->method) {
    case FillMethod::Horizontal:
      if (fill->origin == 1) ClipHalfPlane(poly, {-1, 0}, -(r.x + r.width * (1.0f - fill->amount)));
      else ClipHalfPlane(poly, {1, 0}, r.x + r.width * fill->amount);
      FanFromFirst(poly, out);
      break;
    case FillMethod::Vertical:
      if (fill->origin == 1) ClipHalfPlane(poly, {0, -1}, -(r.y + r.height * (1.0f - fill->amount)));
      else ClipHalfPlane(poly, {0, 1}, r.y + r.height * fill->amount);
      FanFromFirst(poly, out);
      break;
    case FillMethod::Radial360:
      RadialFill(poly, r, *fill, out);
      break;
  }
}

}  // namespace engine
