/*
 * Turns boxes into a Detour navigation mesh. add_box collects walkable boxes as triangles and
 * obstacles as oriented boxes; bake_nav then checks the input, derives the grid settings and marks
 * the triangles flat enough to stand on. Threads run bake_tile for one tile after another, sharing
 * the input read-only and writing to separate results. Once they have joined, the calling thread
 * alone adds the tiles to the mesh and creates the query. A failure returns null with the reason
 * in stats.error.
 */
#include "engine/nav/detail/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace veltrane::detail {

// The query points into the mesh, so it goes first. Both calls accept null, which lets bake_nav
// drop a half-built NavData on failure.
NavData::~NavData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

void add_box(NavBakeInput& in, Vec3 center, Quat rotation, Vec3 half, bool walkable) {
    if (!walkable) {
        // Obstacles fill their columns solid; their faces alone would leave walkable ground
        // inside them.
        in.obstacles.push_back(
            {center,
             {rotation * Vec3(1, 0, 0), rotation * Vec3(0, 1, 0), rotation * Vec3(0, 0, 1)},
             half});
        return;
    }
    const int base = static_cast<int>(in.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sign on each axis: corner 5 is binary 101, so it lies at +x, -y,
        // +z.
        Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                   (i & 4) ? half.z : -half.z);
        Vec3 w = center + rotation * local;
        in.verts.insert(in.verts.end(), {w.x, w.y, w.z});
    }
    // Corner indices of each face (bit 0: x, bit 1: y, bit 2: z) and its outward local normal.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    static const Vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                    {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
    auto vert = [&](int i) {
        return Vec3(in.verts[3 * (base + i)], in.verts[3 * (base + i) + 1],
                    in.verts[3 * (base + i) + 2]);
    };
    // Each face lists its corners around the rim, so corners 0, 1, 2 and 0, 2, 3 split it into two
    // triangles. Side faces are kept because a rotated box may have one of them on top, and the
    // slope test sorts them out later.
    for (int f = 0; f < 6; ++f) {
        const Vec3 n = rotation * normals[f];
        // Nothing stands under walkable ground, so its underside only costs spans.
        if (n.y < -0.7f) continue;
        for (int t = 0; t < 2; ++t) {
            int a = faces[f][0], b = faces[f][1 + t], c = faces[f][2 + t];
            // The walkable test reads the winding: the cross product must point outwards.
            if (glm::dot(glm::cross(vert(b) - vert(a), vert(c) - vert(a)), n) < 0) std::swap(b, c);
            in.tris.insert(in.tris.end(), {base + a, base + b, base + c});
        }
    }
}

namespace {

class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(false) {}
    std::string last_error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) last_error.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }
};

// Frees a Recast object on each of the early returns in bake_tile. Copying is deleted because two
// owners would free the same pointer.
template <class T, void (*Free)(T*)> struct Owned {
    T* p;
    explicit Owned(T* v) : p(v) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
};

} // namespace

namespace {

// Filled by bake_nav before the threads start and only read after that, so the workers share it
// without a lock.
struct BakeSettings {
    rcConfig base{};    // cell sizes, agent values and limits shared by every tile
    int tile_cells = 0; // tile edge, in cells, without the border
    int tiles_x = 0, tiles_z = 0;
    float bmin[3], bmax[3];
};

// Null data with an empty error means a tile without walkable ground, which is no failure. The
// data comes from Detour's allocator and must either pass to the mesh or be released with dtFree.
struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

// The part of each cell's vertical line through its centre that lies inside the box, added as a
// solid span.
bool fill_obstacle(rcContext& ctx, rcHeightfield& hf, const NavObstacle& o, int merge) {
    // Half the size of the world-aligned box around the obstacle. With half sizes (2, 1, 1) turned
    // 45 degrees about y, reach.x is 0.707 * 2 + 0.707 * 1, about 2.12.
    const Vec3 reach = glm::abs(o.axes[0]) * o.half.x + glm::abs(o.axes[1]) * o.half.y +
                       glm::abs(o.axes[2]) * o.half.z;
    // The cell range is clamped to the field, border included. An obstacle wholly outside leaves
    // an empty range: cells 15 to 18 in a field 10 wide give x0 = 15 and x1 = 9, so the loops add
    // nothing.
    const int x0 =
        std::max(0, static_cast<int>(std::floor((o.center.x - reach.x - hf.bmin[0]) / hf.cs)));
    const int x1 = std::min(
        hf.width - 1, static_cast<int>(std::floor((o.center.x + reach.x - hf.bmin[0]) / hf.cs)));
    const int z0 =
        std::max(0, static_cast<int>(std::floor((o.center.z - reach.z - hf.bmin[2]) / hf.cs)));
    const int z1 = std::min(
        hf.height - 1, static_cast<int>(std::floor((o.center.z + reach.z - hf.bmin[2]) / hf.cs)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // The point is taken at height 0, which makes the y solved for below a world height.
            const Vec3 p(hf.bmin[0] + (x + 0.5f) * hf.cs, 0, hf.bmin[2] + (z + 0.5f) * hf.cs);
            // Each pair of opposite faces narrows this range of heights. For a unit rotation at
            // least one axis has a clear y part, so the range is finite after the loop.
            float lo = -1e30f, hi = 1e30f;
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                // Local coordinate along axis i at height y: l0 + y * axis.y.
                const float l0 = glm::dot(p - o.center, o.axes[i]), k = o.axes[i].y;
                // A level axis gives the same local coordinate at each height, so the line is
                // either between these two faces throughout or misses the box. Dividing by k would
                // blow up here.
                if (std::abs(k) < 1e-6f) {
                    inside = std::abs(l0) <= o.half[i];
                    continue;
                }
                // The heights at which the line meets the two faces. For an upright box centred at
                // y = 1 with half height 1, l0 is -1 and k is 1, which gives 0 and 2. A negative k
                // yields them in reverse, hence the swap.
                float a = (-o.half[i] - l0) / k, b = (o.half[i] - l0) / k;
                if (a > b) std::swap(a, b);
                lo = std::max(lo, a);
                hi = std::min(hi, b);
                inside = lo <= hi;
            }
            if (!inside) continue;
            // Rounded outwards so that a partly filled height step counts as solid: with steps of
            // 0.1, heights 0.25 to 0.51 above the field's floor become 2 to 6. The clamp keeps the
            // values within what a span can store, and a box entirely below the floor shrinks to
            // nothing and is skipped.
            const int smin = std::clamp(static_cast<int>(std::floor((lo - hf.bmin[1]) / hf.ch)), 0,
                                        RC_SPAN_MAX_HEIGHT);
            const int smax = std::clamp(static_cast<int>(std::ceil((hi - hf.bmin[1]) / hf.ch)), 0,
                                        RC_SPAN_MAX_HEIGHT);
            if (smax <= smin) continue;
            // The null area makes the top of an obstacle unwalkable. Where it merges with a ground
            // span and the tops differ by no more than `merge`, Recast keeps the higher area id,
            // so a low obstacle can still be stepped on.
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), RC_NULL_AREA, merge))
                return false;
        }
    return true;
}

// One tile, with a border wide enough that its edges match its neighbours'.
TileResult bake_tile(const NavBakeInput& in, const std::vector<unsigned char>& areas,
                     const BakeSettings& bs, int tx, int tz) {
    TileResult out;
    BakeContext ctx;
    rcConfig cfg = bs.base;
    const float tile_w = bs.tile_cells * cfg.cs;
    cfg.bmin[0] = bs.bmin[0] + tx * tile_w;
    cfg.bmin[1] = bs.bmin[1];
    cfg.bmin[2] = bs.bmin[2] + tz * tile_w;
    cfg.bmax[0] = cfg.bmin[0] + tile_w;
    cfg.bmax[1] = bs.bmax[1];
    cfg.bmax[2] = cfg.bmin[2] + tile_w;
    // Kept before the border is added, because Detour places the tile by its bare edges.
    const float tile_min[3] = {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]};
    const float tile_max[3] = {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]};
    cfg.bmin[0] -= cfg.borderSize * cfg.cs;
    cfg.bmin[2] -= cfg.borderSize * cfg.cs;
    cfg.bmax[0] += cfg.borderSize * cfg.cs;
    cfg.bmax[2] += cfg.borderSize * cfg.cs;
    // A tile of 100 cells with a border of 6 gives a field of 112 by 112.
    cfg.width = cfg.height = bs.tile_cells + 2 * cfg.borderSize;

    auto fail = [&](const char* what) {
        out.error = ctx.last_error.empty() ? what : std::string(what) + ": " + ctx.last_error;
        return out;
    };
    // Only the triangles that reach this tile.
    std::vector<int> tris;
    std::vector<unsigned char> tri_areas;
    const int ntris = static_cast<int>(in.tris.size() / 3);
    // Overlap is tested on x and z against the bounds with the border. The indices still refer to
    // the full vertex array, which is therefore passed on unchanged, and tri_areas must stay
    // parallel to tris.
    for (int t = 0; t < ntris; ++t) {
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.verts[3 * static_cast<size_t>(in.tris[3 * t + k])];
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], v[a]);
                hi[a] = std::max(hi[a], v[a]);
            }
        }
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[2] < cfg.bmin[2] ||
            lo[2] > cfg.bmax[2])
            continue;
        tris.insert(tris.end(), in.tris.begin() + 3 * t, in.tris.begin() + 3 * t + 3);
        tri_areas.push_back(areas[static_cast<size_t>(t)]);
    }
    // Obstacles only take ground away, so without a walkable triangle the costly steps can be
    // skipped.
    if (std::find(tri_areas.begin(), tri_areas.end(), RC_WALKABLE_AREA) == tri_areas.end())
        return out; // empty tile

    Owned<rcHeightfield, rcFreeHeightField> hf(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the height field");
    if (!rcRasterizeTriangles(&ctx, in.verts.data(), static_cast<int>(in.verts.size() / 3),
                              tris.data(), tri_areas.data(), static_cast<int>(tri_areas.size()),
                              *hf, cfg.walkableClimb))
        return fail("could not rasterize the colliders");
    // Each obstacle is offered to each tile; fill_obstacle limits it to the cells it covers there.
    for (const NavObstacle& o : in.obstacles)
        if (!fill_obstacle(ctx, *hf, o, cfg.walkableClimb))
            return fail("could not add an obstacle");
    // No ledge filter: spans across a drop are never connected, so the erosion below already
    // keeps the agent's radius from every edge.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    // Runs after the low obstacle filter, which can turn spans walkable again; this one then
    // clears those with too little headroom for the agent.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return fail("could not build the compact height field");
    // Shrinks the ground by the agent's radius, so that a path for the agent's centre keeps its
    // body clear of walls and drops.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail("could not erode the walkable area");
    // The monotone method needs no distance field, so none is built. Cells in the border are set
    // apart here and yield no polygons, which keeps neighbouring tiles from overlapping.
    if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not build regions");
    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("could not build contours");
    if (cset.p->nconts == 0) return out;
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("could not build polygons");
    if (pmesh.p->npolys == 0) return out;
    // Flag bit 1 is what the filters in bake_nav and NavAgents::rebuild_crowd include; a polygon
    // without it is invisible to searches and agents.
    for (int i = 0; i < pmesh.p->npolys; ++i)
        pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    // No detail mesh: Detour triangulates the polygons, whose heights are exact enough for the
    // flat faces of colliders.
    params.walkableHeight = in.agent_height;
    params.walkableRadius = in.agent_radius;
    params.walkableClimb = in.step_height;
    params.tileX = tx;
    // Detour numbers its tiles along x and y, where its tile y runs along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    std::memcpy(params.bmin, tile_min, sizeof(params.bmin));
    std::memcpy(params.bmax, tile_max, sizeof(params.bmax));
    // The polygon heights are stored relative to the polygon mesh's own floor, so the vertical
    // bounds come from there and not from the tile.
    params.bmin[1] = pmesh.p->bmin[1];
    params.bmax[1] = pmesh.p->bmax[1];
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size))
        return fail("a tile has too many vertices");
    out.polygons = pmesh.p->npolys;
    return out;
}

} // namespace

// Obstacles alone do not make a mesh: at least one walkable triangle is required. stats is reset
// first, and its width and depth are filled in even when the level turns out too large.
std::shared_ptr<NavData> bake_nav(const NavBakeInput& in, NavBakeStats& stats) {
    stats = {};
    const int ntris = static_cast<int>(in.tris.size() / 3);
    const int nverts = static_cast<int>(in.verts.size() / 3);
    if (ntris == 0) {
        stats.error = "no walkable collider";
        return nullptr;
    }
    // A single NaN or infinity would spread through the bounds into the grid size, where its
    // conversion to int is undefined.
    for (float v : in.verts)
        if (!std::isfinite(v)) {
            stats.error = "a collider has a position or size that is not a finite number";
            return nullptr;
        }

    BakeSettings bs;
    rcConfig& cfg = bs.base;
    // The walkable ground sets the bounds; obstacles beyond it change nothing.
    rcCalcBounds(in.verts.data(), nverts, bs.bmin, bs.bmax);
    const float extent = std::max(bs.bmax[0] - bs.bmin[0], bs.bmax[2] - bs.bmin[2]);
    // About 400 cells across a level keeps the bake quick; small levels get finer cells.
    cfg.cs = in.cell_size > 0 ? in.cell_size : std::clamp(extent / 400.0f, 0.1f, 2.0f);
    // A quarter of the step height lets steps be told apart: a step of 0.4 gives 0.1, so
    // walkableClimb is 4 and an agent 2 high needs 20 free height steps.
    cfg.ch = std::clamp(in.step_height / 4.0f, 0.05f, 0.2f);
    cfg.walkableSlopeAngle = std::clamp(in.max_slope, 0.0f, 89.0f);
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agent_height / cfg.ch));
    // The climb is rounded down and the height and radius up, so rounding never lets an agent
    // through where it does not fit. A radius of 0.5 with cells of 0.3 becomes 2 cells.
    cfg.walkableClimb = static_cast<int>(std::floor(in.step_height / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both limits count cells, so the ground they cover grows with the cell size. Isolated patches
    // below the first are dropped, and regions below the second are merged into a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Erosion also eats inwards from the outer edge of the field, so the border must be wider than
    // the radius or tiles would part at their seams.
    cfg.borderSize = cfg.walkableRadius + 3;
    // Perfectly flat ground has no height of its own; the extra room below and above gives the
    // field a volume.
    bs.bmin[1] -= cfg.ch;
    bs.bmax[1] += in.agent_height;
    int width = 0, depth = 0;
    rcCalcGridSize(bs.bmin, bs.bmax, cfg.cs, &width, &depth);
    stats.width = width;
    stats.depth = depth;
    // Multiplied as long long because the product of two ints could overflow. A grid of 4000 by
    // 4000 cells just passes.
    if (static_cast<long long>(width) * depth > 16'000'000) {
        stats.error = "the level is too large for its cell size";
        return nullptr;
    }
    // Tiles are baked side by side on all cores.
    bs.tile_cells = std::clamp((std::max(width, depth) + 3) / 4, 32, 256);
    bs.tiles_x = (width + bs.tile_cells - 1) / bs.tile_cells;
    bs.tiles_z = (depth + bs.tile_cells - 1) / bs.tile_cells;
    const int tile_count = bs.tiles_x * bs.tiles_z;

    // Starts out as null because the marking call writes only the triangles that pass the slope
    // test.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    {
        // Slope decides which faces of walkable colliders are ground.
        BakeContext ctx;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nverts,
                                in.tris.data(), ntris, areas.data());
    }

    std::vector<TileResult> results(static_cast<size_t>(tile_count));
    std::atomic<int> next{0};
    // The atomic counter hands out each tile index once, so each result has a single writer and
    // needs no lock. Tiles go row by row: with 4 tiles across, index 6 is x = 2, z = 1.
    auto worker = [&] {
        for (int i = next++; i < tile_count; i = next++)
            results[static_cast<size_t>(i)] =
                bake_tile(in, areas, bs, i % bs.tiles_x, i / bs.tiles_x);
    };
    // hardware_concurrency may return 0, hence the minimum of 1. The calling thread works as well,
    // so the pool holds one thread fewer.
    const int threads =
        std::min<int>(tile_count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();

    // Needed on failures before the tiles are handed to the mesh; dtFree ignores the null data of
    // empty tiles.
    auto free_all = [&] {
        for (TileResult& r : results)
            dtFree(r.data);
    };
    // One failed tile fails the whole bake, as the mesh would otherwise have a hole. The first
    // error in tile order is reported.
    for (TileResult& r : results)
        if (!r.error.empty()) {
            stats.error = r.error;
            free_all();
            return nullptr;
        }

    auto data = std::make_shared<NavData>();
    dtNavMeshParams mp{};
    // The origin and tile size must be those bake_tile used, or the tiles would not line up with
    // the grid.
    dtVcopy(mp.orig, bs.bmin);
    mp.tileWidth = mp.tileHeight = bs.tile_cells * cfg.cs;
    // Tile and polygon indices share 22 bits of a reference: 12 tiles take 4 bits and leave 18, or
    // 262144 polygons per tile. With 32-bit references the other 10 bits are the fewest Detour
    // accepts for its salt.
    int tile_bits = 1;
    while ((1 << tile_bits) < tile_count)
        ++tile_bits;
    mp.maxTiles = 1 << tile_bits;
    mp.maxPolys = 1 << (22 - tile_bits);
    data->mesh = dtAllocNavMesh();
    if (!data->mesh || dtStatusFailed(data->mesh->init(&mp))) {
        free_all();
        stats.error = "could not create the navigation mesh";
        return nullptr;
    }
    for (TileResult& r : results) {
        if (!r.data) continue;
        // With this flag the mesh owns the memory once addTile succeeds; on failure it is still
        // ours to free. Only tiles that were added count towards the polygons.
        if (dtStatusFailed(data->mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr)))
            dtFree(r.data);
        else
            stats.polygons += r.polygons;
        r.data = nullptr;
    }
    if (stats.polygons == 0) {
        stats.error = "no walkable area is left once the agent's radius is kept from obstacles";
        return nullptr;
    }
    data->query = dtAllocNavMeshQuery();
    // The node count limits how far a search can spread; beyond it Detour settles for a partial
    // path.
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, 4096))) {
        stats.error = "could not create the mesh query";
        return nullptr;
    }
    data->filter.setIncludeFlags(1);
    data->filter.setExcludeFlags(0);
    stats.ok = true;
    return data;
}

} // namespace veltrane::detail
