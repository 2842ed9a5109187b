#include "platform/physics/ShapeRaycast.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace narik::detail {

namespace {

// A ray expressed in a shape's own frame.
struct LocalRay {
    btVector3 origin;
    btVector3 dir;
};

LocalRay ToLocal(const btTransform& pose, const RaySegment& ray) {
    return {pose.invXform(ray.from), pose.getBasis().transpose() * ray.dir};
}

// Slab test of the box [-half, half]: the latest entry over the three axes is where the ray enters.
bool RayBox(const btVector3& half, const LocalRay& r, btScalar limit, btScalar& t, btVector3& normal) {
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        btScalar o = r.origin[axis], d = r.dir[axis], h = half[axis];
        if (o < -h || o > h) inside = false;
        if (d == btScalar(0)) {
            if (o < -h || o > h) return false;  // parallel to this slab and outside it
            continue;
        }
        btScalar inv = btScalar(1) / d;
        btScalar t0 = (-h - o) * inv, t1 = (h - o) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (inside || enterAxis < 0 || enter < 0 || enter >= limit) return false;
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[enterAxis] = r.dir[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
    return true;
}

// Entry into the sphere of `radius` around `center`, for a ray known to start outside it.
bool RaySphere(const btVector3& center, btScalar radius, const LocalRay& r, btScalar& t) {
    btVector3 o = r.origin - center;
    btScalar b = o.dot(r.dir);
    btScalar c = o.length2() - radius * radius;
    btScalar disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

bool RaySphereShape(btScalar radius, const LocalRay& r, btScalar limit, btScalar& t, btVector3& normal) {
    if (r.origin.length2() <= radius * radius) return false;
    if (!RaySphere(btVector3(0, 0, 0), radius, r, t) || t >= limit) return false;
    normal = (r.origin + r.dir * t) / radius;
    return true;
}

// A capsule is the union of a cylinder and the two spheres at its ends; a ray from outside enters it
// where it first enters one of the three.
bool RayCapsule(int axis, btScalar halfHeight, btScalar radius, const LocalRay& r, btScalar limit,
                btScalar& t, btVector3& normal) {
    btVector3 top(0, 0, 0);
    top[axis] = halfHeight;
    btScalar along = std::clamp(r.origin[axis], -halfHeight, halfHeight);
    btVector3 nearest(0, 0, 0);
    nearest[axis] = along;
    if ((r.origin - nearest).length2() <= radius * radius) return false;

    btScalar best = limit;
    bool found = false;
    btVector3 o = r.origin, d = r.dir;
    o[axis] = 0;
    d[axis] = 0;
    btScalar a = d.length2();
    if (a > btScalar(1e-12)) {
        btScalar b = o.dot(d);
        btScalar c = o.length2() - radius * radius;
        btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar tc = (-b - std::sqrt(disc)) / a;
            btScalar y = r.origin[axis] + r.dir[axis] * tc;
            if (tc >= 0 && tc < best && y >= -halfHeight && y <= halfHeight) {
                best = tc;
                normal = (o + d * tc) / radius;
                found = true;
            }
        }
    }
    for (const btVector3& end : {top, -top}) {
        btScalar ts;
        if (RaySphere(end, radius, r, ts) && ts < best) {
            best = ts;
            normal = (r.origin + r.dir * ts - end) / radius;
            found = true;
        }
    }
    if (!found) return false;
    t = best;
    return true;
}

}  // namespace

bool HasExactRaycast(const btCollisionShape& shape) {
    int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool RaycastShape(const btCollisionShape& shape, const btTransform& pose, const RaySegment& ray,
                  btScalar limit, ShapeEntry& entry) {
    LocalRay local = ToLocal(pose, ray);
    btScalar t = 0;
    btVector3 normal;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Our boxes are built from their full half extents: Bullet's margin lies inside them.
            hit = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), local, limit, t,
                         normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit =
                RaySphereShape(static_cast<const btSphereShape&>(shape).getRadius(), local, limit, t, normal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = RayCapsule(capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), local, limit,
                             t, normal);
            break;
        }
        default:
            return false;
    }
    if (!hit) return false;
    entry.distance = t;
    entry.normal = (pose.getBasis() * normal).normalized();
    return true;
}

}  // namespace narik::detail
