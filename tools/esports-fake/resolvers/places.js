'use strict';
// Cities, universities with their administrators, and the net-bar fields of
// places (the `places` field itself serves place names and net bars).

function placesPage(list, offset, limit) {
  const from = Math.max(0, offset || 0);
  return limit === undefined || limit === null ? list.slice(from) : list.slice(from, from + Math.max(0, limit));
}

module.exports = (ctx) => {
  const state = () => ctx.state;
  const cityOf = (id) => (state().cities || []).find((c) => c.id === id) || null;

  return {
    University: {
      city: (university) => cityOf(university.cityId),
      administrator: (university) => (university.administratorUids || [])
        .map((uid) => state().players[uid]).filter(Boolean),
    },

    Place: {
      city: (place) => cityOf(place.cityId),
    },

    Query: {
      cities: (root, { offset, limit }) => placesPage(state().cities || [], offset, limit),
      universities: (root, { cityId }) => (state().universities || []).filter((u) => u.cityId === cityId),
      university: (root, { id }) => (state().universities || []).find((u) => u.id === id) || null,
    },
  };
};
