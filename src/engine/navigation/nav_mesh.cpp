/*
 * Turns flat ground outlines into a tiled Detour mesh and answers nearest-point and path queries
 * on it. The constructor measures the grounds, sets up the cache, mesh and query in `Data`, then
 * runs the tiles one by one through Recast: rasterize, mark blockers, erode, store the layer. The
 * cache holds on to those layers, so adding or removing an obstacle rebuilds just the mesh tiles
 * it touches. Queries read the mesh as the last build or obstacle change left it.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tavu {
namespace {

constexpr float kCellSize = 0.25f;
constexpr float kCellHeight = 0.25f;
constexpr int kTileCells = 48;
constexpr float kTileSize = kTileCells * kCellSize;
// 0.5 / 0.25 gives 2 whole cells. The cast truncates, so a clearance that is no multiple of the
// cell size would erode by less than `kClearance`.
constexpr int kClearanceCells = static_cast<int>(NavMesh::kClearance / kCellSize);
// Tiles are rasterized 2 + 3 = 5 cells past their edges, so that erosion sees the neighbours'
// ground and doesn't open a gap at every seam.
constexpr int kBorderCells = kClearanceCells + 3;
constexpr int kWalkerHeightCells = 8;
constexpr int kClimbCells = 2;
constexpr float kHalfThickness = 1;  // Of the slab round y = 0 that holds the mesh.
constexpr float kMaxEdgeError = 1.1f;
// Enough for 64 by 64 tiles of 12 units. With 32-bit polygon references Detour wants 10 bits left
// for its salt; 12 bits of tiles and 10 of polygons use up the rest, so raising either limit makes
// `mesh.init` fail on the largest grounds.
constexpr int kMaxTiles = 4096;
constexpr int kMaxPolysPerTile = 1024;
constexpr int kMaxObstacles = 256;
constexpr int kSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
constexpr float kPathSnapDistance = 1;

// Obstacle changes come through here too, by way of `RebuildChangedTiles`, so they can throw as
// well as the constructor.
void Check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("The navigation mesh could not be built");
}

/// Tiles are small and few, so they are kept as they are.
struct PlainStorage final : dtTileCacheCompressor {
  int maxCompressedSize(int size) override { return size; }
  dtStatus compress(const unsigned char* in, int size, unsigned char* out, int capacity, int* written) override {
    if (size > capacity) return DT_FAILURE;
    std::memcpy(out, in, size);
    *written = size;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* in, int size, unsigned char* out, int capacity, int* written) override {
    return compress(in, size, out, capacity, written);
  }
};

// Detour's default filter passes over polygons whose flags are 0, so without this no query would
// find anything.
struct AllWalkable final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char*, unsigned short* flags) override {
    std::fill_n(flags, params->polyCount, 1);
  }
};

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Fans the convex outline out from its first corner: a rectangle gives the triangles 0-1-2 and
// 0-2-3. Fewer than 3 corners give none.
void Rasterize(rcContext& context, const GroundOutline& outline, rcHeightfield& field) {
  for (size_t i = 2; i < outline.size(); ++i) {
    const Vec3 a = Flattened(outline[0]), b = Flattened(outline[i - 1]), c = Flattened(outline[i]);
    Check(rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, RC_WALKABLE_AREA, field));
  }
}

}  // namespace

// `tiles` points to `allocator`, `storage` and `process`, and `query` points to `mesh`, so those
// are declared first and destroyed last. The pointers also mean that a `Data` must stay where it
// was made.
struct NavMesh::Data {
  dtTileCacheAlloc allocator;
  PlainStorage storage;
  AllWalkable process;
  dtNavMesh mesh;
  dtTileCache tiles;
  dtNavMeshQuery query;
  dtQueryFilter filter;
  Vec3 origin{0};

  void Init(int tile_count);
  void BuildTile(int x, int z, const std::vector<GroundOutline>& grounds, const std::vector<GroundOutline>& blockers);
  void AddLayer(int x, int z, const rcHeightfieldLayer& layer);

  void RebuildChangedTiles() {
    // One `update` rebuilds at most one tile, so an obstacle lying on 4 tiles takes 4 rounds.
    // Looping until done lets the very next query see the change.
    for (bool done = false; !done;) Check(dtStatusSucceed(tiles.update(0, &mesh, &done)));
  }

  /// The nearest polygon within a square round `point`, or 0.
  dtPolyRef NearestPoly(const Vec3& point, float reach, Vec3& nearest) const {
    const Vec3 center = Flattened(point);
    // These are half extents, so a corner of the square is about 1.41 times `reach` away; a caller
    // that needs a true distance checks it afterwards.
    const Vec3 extents(reach, kHalfThickness, reach);
    dtPolyRef poly = 0;
    query.findNearestPoly(&center.x, &extents.x, &filter, &poly, &nearest.x);
    return poly;
  }
};

// The cache and the mesh must agree on origin, tile size and tile count, since a cached layer is
// built into the mesh at the same grid position. The cache counts a tile's width in cells (48),
// the mesh in world units (12).
void NavMesh::Data::Init(int tile_count) {
  dtTileCacheParams cache{};
  rcVcopy(cache.orig, &origin.x);
  cache.cs = kCellSize;
  cache.ch = kCellHeight;
  cache.width = cache.height = kTileCells;
  cache.walkableHeight = kWalkerHeightCells * kCellHeight;
  cache.walkableRadius = kClearance;
  cache.walkableClimb = kClimbCells * kCellHeight;
  cache.maxSimplificationError = kMaxEdgeError;
  cache.maxTiles = tile_count;
  cache.maxObstacles = kMaxObstacles;
  Check(dtStatusSucceed(tiles.init(&cache, &allocator, &storage, &process)));

  dtNavMeshParams params{};
  rcVcopy(params.orig, &origin.x);
  params.tileWidth = params.tileHeight = kTileSize;
  params.maxTiles = tile_count;
  params.maxPolys = kMaxPolysPerTile;
  Check(dtStatusSucceed(mesh.init(&params)));
  Check(dtStatusSucceed(query.init(&mesh, kSearchNodes)));
}

void NavMesh::Data::BuildTile(int x, int z, const std::vector<GroundOutline>& grounds,
                              const std::vector<GroundOutline>& blockers) {
  // 48 + 2 * 5 = 58 cells a side, or 14.5 units, starting 1.25 units before the tile's own corner.
  constexpr int kCells = kTileCells + 2 * kBorderCells;
  constexpr float kBorder = kBorderCells * kCellSize;
  const Vec3 low = origin + Vec3(x * kTileSize - kBorder, 0, z * kTileSize - kBorder);
  const Vec3 high = low + Vec3(kCells * kCellSize, 2 * kHalfThickness, kCells * kCellSize);

  rcContext context(false);
  const Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
  Check(rcCreateHeightfield(&context, *field, kCells, kCells, &low.x, &high.x, kCellSize, kCellHeight));
  for (const GroundOutline& ground : grounds) Rasterize(context, ground, *field);

  const Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
  Check(rcBuildCompactHeightfield(&context, kWalkerHeightCells, kClimbCells, *field, *open));
  // The grid covers the bounding box of all grounds, so some tiles may hold no ground; they stay
  // out of the cache.
  if (open->spanCount == 0) return;
  for (const GroundOutline& blocker : blockers) {
    if (blocker.size() < 3) continue;
    rcMarkConvexPolyArea(&context, &blocker[0].x, static_cast<int>(blocker.size()), low.y, high.y, RC_NULL_AREA, *open);
  }
  // Comes after the blockers are marked, so that the clearance is taken off round them as well as
  // along the ground's edges.
  Check(rcErodeWalkableArea(&context, kClearanceCells, *open));

  const Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
  // Cuts the border off again, so the layer covers just the tile's own 48 by 48 cells.
  Check(rcBuildHeightfieldLayers(&context, *open, kBorderCells, kWalkerHeightCells, *layers));
  // Flat ground always merges into one layer.
  if (layers->nlayers > 0) AddLayer(x, z, layers->layers[0]);
}

// Detour calls the grid's second axis y; here it runs along z. The header's layer index stays 0,
// as a tile has a single layer.
void NavMesh::Data::AddLayer(int x, int z, const rcHeightfieldLayer& layer) {
  dtTileCacheLayerHeader header{};
  header.magic = DT_TILECACHE_MAGIC;
  header.version = DT_TILECACHE_VERSION;
  header.tx = x;
  header.ty = z;
  rcVcopy(header.bmin, layer.bmin);
  rcVcopy(header.bmax, layer.bmax);
  header.width = layer.width;
  header.height = layer.height;
  header.minx = layer.minx;
  header.maxx = layer.maxx;
  header.miny = layer.miny;
  header.maxy = layer.maxy;
  header.hmin = layer.hmin;
  header.hmax = layer.hmax;

  unsigned char* bytes = nullptr;
  int size = 0;
  Check(
      dtStatusSucceed(dtBuildTileCacheLayer(&storage, &header, layer.heights, layer.areas, layer.cons, &bytes, &size)));
  // The flag hands `bytes` over to the cache, which frees them together with the tile.
  Check(dtStatusSucceed(tiles.addTile(bytes, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)));
  Check(dtStatusSucceed(tiles.buildNavMeshTilesAt(x, z, &mesh)));
}

NavMesh::NavMesh(const std::vector<GroundOutline>& grounds, const std::vector<GroundOutline>& blockers)
    : data_(std::make_unique<Data>()) {
  // The bounds start inside out, so the first corner sets both. With no corners at all they stay
  // that way, and the check below falls back to a single empty tile at the origin.
  Vec3 low(std::numeric_limits<float>::max());
  Vec3 high = -low;
  for (const GroundOutline& ground : grounds) {
    for (const Vec3& corner : ground) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
  }
  if (low.x > high.x) low = high = Vec3(0);

  // An extent of 30 takes floor(30 / 12) + 1 = 3 tiles. An extent of 0 still takes 1.
  const Vec3 tiles = glm::floor((high - low) / kTileSize) + 1.0f;
  // Compared as floats, before the cast, so a huge ground throws rather than overflowing an int.
  Check(tiles.x * tiles.z <= kMaxTiles);
  data_->origin = {low.x, -kHalfThickness, low.z};
  data_->Init(static_cast<int>(tiles.x * tiles.z));
  for (int z = 0; z < tiles.z; ++z) {
    for (int x = 0; x < tiles.x; ++x) data_->BuildTile(x, z, grounds, blockers);
  }
}

NavMesh::~NavMesh() = default;

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& point, float max_distance) {
  Vec3 nearest(0);
  if (data_->NearestPoly(point, max_distance, nearest) == 0) return std::nullopt;
  nearest = Flattened(nearest);
  // `point` keeps its own height here, so one 3 above the mesh is not found with a `max_distance`
  // of 2.
  if (glm::distance(nearest, point) > max_distance) return std::nullopt;
  return nearest;
}

bool NavMesh::FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) {
  corners.clear();
  Vec3 from(0), to(0);
  const dtPolyRef first = data_->NearestPoly(start, kPathSnapDistance, from);
  const dtPolyRef last = data_->NearestPoly(end, kPathSnapDistance, to);
  if (first == 0 || last == 0) return false;

  const dtNavMeshQuery& query = data_->query;
  std::array<dtPolyRef, kMaxPathPolys> polys;
  int poly_count = 0;

  // The polygon search may pick a crooked corridor across tiles; a clear line needs none.
  float reached = 0;
  Vec3 wall_normal(0);
  // `reached` is the fraction of the way to the first wall, and Detour sets it to a huge value
  // when there is none, so 1 or more means a clear line.
  query.raycast(first, &from.x, &to.x, &data_->filter, &reached, &wall_normal.x, polys.data(), &poly_count,
                kMaxPathPolys);
  if (reached >= 1) {
    corners = {Flattened(from), Flattened(to)};
    return true;
  }

  query.findPath(first, last, &from.x, &to.x, &data_->filter, polys.data(), &poly_count, kMaxPathPolys);
  if (poly_count == 0) return false;
  // The search returns its best partial corridor when `last` can't be reached or the array is
  // full. The path then ends at the point of the corridor's last polygon closest to the wanted
  // end.
  if (polys[poly_count - 1] != last) {
    const Vec3 wanted = to;
    query.closestPointOnPoly(polys[poly_count - 1], &wanted.x, &to.x, nullptr);
  }

  std::array<Vec3, kMaxCorners> straight;
  int corner_count = 0;
  // Pulls the corridor tight into corners, both ends included. A path with more than `kMaxCorners`
  // is cut short there.
  query.findStraightPath(&from.x, &to.x, polys.data(), poly_count, &straight[0].x, nullptr, nullptr, &corner_count,
                         kMaxCorners);
  for (int i = 0; i < corner_count; ++i) corners.push_back(Flattened(straight[i]));
  return !corners.empty();
}

NavMesh::ObstacleId NavMesh::AddObstacle(const Vec3& center, float radius) {
  const Vec3 base(center.x, -kHalfThickness, center.z);
  dtObstacleRef id = 0;
  // The cached layers are already eroded, so the hole itself must grow by the clearance: a radius
  // of 0.5 cuts one of 1. If the cache has no room, `id` stays 0, which `removeObstacle` ignores.
  data_->tiles.addObstacle(&base.x, radius + kClearance, 2 * kHalfThickness, &id);
  data_->RebuildChangedTiles();
  return id;
}

void NavMesh::RemoveObstacle(ObstacleId id) {
  data_->tiles.removeObstacle(id);
  data_->RebuildChangedTiles();
}

}  // namespace tavu
